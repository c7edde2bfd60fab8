#include "treasury/FormParts.h"

#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "platform/ui/MessageService.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeTexts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace vkd::treasury {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

QPushButton* formButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

void proposeNextChequeNumber(QLineEdit* field, const QString& issued) {
    const QString next = nextChequeNumber(issued);
    if (next.isEmpty()) vkd::ui::showMessage(texts::semProximoCheque(issued.trimmed()));
    field->setText(next);
}

}  // namespace vkd::treasury
