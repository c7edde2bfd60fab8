/*
 * Decides which instalments a bill may replace, once as an SQL condition for picking them and once
 * as a check on a loaded row that words the refusal.
 */
#include "payables/Replaceable.h"

#include "ledger/PaymentBars.h"
#include "payables/PayablesTexts.h"

namespace vkd::payables {

QString replaceableByBill(const QString& table) {
    const QString t = table + QLatin1Char('.');
    // A null D_BORDERO counts as 'N'; without COALESCE the comparison would be unknown and the row
    // would drop out.
    return t + QStringLiteral("D_PAG IS NULL AND COALESCE(") + t + QStringLiteral("D_BORDERO, 'N') <> 'S' AND ") +
           ledger::carriesNoLiveCheque(table);
}

std::optional<QString> notReplaceableWhy(const ledger::DocumentRow& row, db::Connection& connection) {
    QString why;
    if (row.bordereau == QLatin1String("S"))
        why = texts::documentoEmBordero;
    else if (const auto cheque = ledger::liveChequeOf(row, connection))
        why = texts::documentoNoutroCheque(*cheque);
    else if (row.status == QLatin1String("1") || row.paid.isValid())
        why = texts::documentoJaPago;
    else
        return std::nullopt;
    return texts::naoSubstituivel(row.document, QString::number(row.instalment), why);
}

}  // namespace vkd::payables
