/*
 * Mirrors the main window's company list in other forms and sends a choice made there back through
 * the main window's own company field. The first three characters of an item are the company code,
 * which ties the lists to empresa_atual. Without a main window nothing is filled, switched or
 * connected.
 */
#include "shell/CompanyChoice.h"

#include "platform/ui/Guard.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QComboBox>

namespace vkd::shell {

void fillCompanyList(QComboBox* list) { fillCompanyList(list, empresa_atual.str()); }

void fillCompanyList(QComboBox* list, const QString& code) {
    list->clear();
    if (!MenuPrinc) return;
    const QComboBox* all = MenuPrinc->todas_as_empresas;
    for (int i = 0; i < all->count(); ++i) {
        list->addItem(all->itemText(i));
        if (all->itemText(i).left(3) == code) list->setCurrentIndex(i);
    }
}

bool switchToChosenCompany(QComboBox* list) {
    if (!MenuPrinc || list->currentIndex() < 0) return false;
    const QString chosen = list->currentText().left(3);
    MenuPrinc->cod_emp->setText(chosen);
    MenuPrinc->cod_empExit();
    // The outcome is read from empresa_atual: the switch counts as done only when it now holds the
    // chosen code.
    if (empresa_atual.str() == chosen) return true;
    fillCompanyList(list);
    return false;
}

void onCompanySwitched(QObject* receiver, std::function<void()> handler) {
    if (!MenuPrinc) return;
    QObject::connect(MenuPrinc, &TMenuPrinc::companyChanged, receiver,
                     [h = std::move(handler)] { ui::guard(h); });
}

}  // namespace vkd::shell
