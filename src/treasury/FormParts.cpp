#include "treasury/FormParts.h"

#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QPushButton>

namespace vkd::treasury {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

void fillCompanyList(QComboBox* list) {
    list->clear();
    if (!MenuPrinc) return;
    const QComboBox* all = MenuPrinc->todas_as_empresas;
    for (int i = 0; i < all->count(); ++i) {
        list->addItem(all->itemText(i));
        if (all->itemText(i).left(3) == empresa_atual.str()) list->setCurrentIndex(i);
    }
}

bool switchToChosenCompany(const QComboBox* list) {
    if (!MenuPrinc || list->currentIndex() < 0) return false;
    MenuPrinc->cod_emp->setText(list->currentText().left(3));
    MenuPrinc->cod_empExit();
    return true;
}

QPushButton* formButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vkd::treasury
