/*
 * Reads and writes form dates as text, refuses numbers that overrun the calendar, and wraps the
 * company switch, the warehouse list and the audit write. The two date functions share one format,
 * so what one writes the other reads back. The last two functions look for the main window:
 * without it the list stays empty, but the audit row is still written, on the main connection.
 */
#include "payables/FormHelpers.h"

#include "payables/CompanyList.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Audit.h"
#include "shell/Data.h"
#include "shell/EntryForm.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QPushButton>

namespace vkd::payables {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

QString dateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void refuseDuePastTheEnd(TIntEdit* field) {
    ui::showMessage(TDataEdit::kIncoherentMessage);
    ui::beep();
    field->setValue(0);
    ui::returnFocus(field);
}

QPushButton* pushButton(const char* name, const QString& text, QWidget* parent) {
    return shell::formButton(text, name, parent);
}

// Choosing the company that is already current gives false, even when the switch itself succeeds.
bool switchCompany(QComboBox* list) {
    const QString before = empresa_atual.str();
    return switchToChosenCompany(list) && empresa_atual.str() != before;
}

void fillWarehouseList(QComboBox* list, const QString& selected) {
    list->clear();
    if (!MenuPrinc) return;
    const QComboBox* all = MenuPrinc->todos_os_almox;
    for (int i = 0; i < all->count(); ++i) {
        list->addItem(all->itemText(i));
        // "001 Central" is chosen for "001"; if several entries match, the last one stays chosen.
        if (all->itemText(i).left(3) == selected) list->setCurrentIndex(i);
    }
}

void auditWrite(const QString& table, const QString& operacao, const QString& statement) {
    if (MenuPrinc)
        MenuPrinc->Gravar_Auditoria(table, operacao, statement);
    else
        Gravar_Auditoria(vkd::db::mainConnection(), usuario_atual.str(), table, operacao, statement);
}

}  // namespace vkd::payables
