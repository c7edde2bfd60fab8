/*
 * Looks up a typed account or bank code and returns either its description or the refusal to show,
 * with the other text empty. The lookups touch no widget; showCheck alone applies the result to
 * the form, and a non-empty refusal is what marks a code as rejected.
 */
#include "payables/CodeChecks.h"

#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/Generic.h"

#include <QLabel>
#include <QLineEdit>

namespace vkd::payables {

CodeCheck checkExpenseAccount(const QString& code, const ExpenseAccountRule& rule) {
    vkd::db::Query q;
    q.add(rule.registryOnly ? QStringLiteral("SELECT C_DE, C_TIPO, C_SIN_ANA FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :COD")
                            : QStringLiteral("SELECT C_DE, C_TIPO, C_SIN_ANA FROM VKDCONTA WHERE C_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return {{}, texts::contaNaoEncontrada};
    const QString kind = q.fieldByName(QStringLiteral("C_SIN_ANA")).asString();
    const bool expense = q.fieldByName(QStringLiteral("C_TIPO")).asString() == QLatin1String("3");
    // A blank kind is refused when analyticRequired is set, but accepted otherwise, when only S is
    // turned away.
    const bool kindRefused = rule.analyticRequired ? kind != QLatin1String("A") : kind == QLatin1String("S");
    if (!expense || kindRefused) return {{}, rule.notExpense};
    return {q.fieldByName(QStringLiteral("C_DE")).asString(), {}};
}

CodeCheck checkBank(const QString& code, bool reservedAccepted) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_DE, B_CTB2 FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return {{}, texts::bancoNaoEncontrado};
    const QString owner = q.fieldByName(QStringLiteral("B_CTB2")).asString().trimmed();
    // A blank B_CTB2 leaves the bank open to every company.
    if (!reservedAccepted && !owner.isEmpty() && owner != empresa_atual.str()) return {{}, texts::bancoExclusivo(owner)};
    return {q.fieldByName(QStringLiteral("B_DE")).asString(), {}};
}

bool showCheck(const CodeCheck& check, QLineEdit* field, QLabel* description) {
    // The description label is not touched on a refusal; a caller clears it beforehand if the old
    // text must go.
    if (!check.refusal.isEmpty()) {
        vkd::ui::showMessage(check.refusal);
        field->clear();
        vkd::ui::returnFocus(field);
        return false;
    }
    description->setText(check.description);
    return true;
}

}  // namespace vkd::payables
