/*
 * Builds the SQL fragments that split amounts by account type, with type '3' as outflow.
 */
#include "ledger/AccountType.h"

namespace vkd::ledger {

QString expenseTypeCondition(const QString& column) { return column + QStringLiteral(" = '3'"); }

QString revenueTypeCondition(const QString& column) {
    // In SQL, NULL <> '3' is not true, so without IS NULL untyped accounts would vanish from
    // revenue.
    return QStringLiteral("(%1 IS NULL OR %1 <> '3')").arg(column);
}

QString inflowSum(const QString& value, const QString& typeColumn) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN 0 ELSE %2 END)").arg(expenseTypeCondition(typeColumn), value);
}

QString outflowSum(const QString& value, const QString& typeColumn) {
    return QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(expenseTypeCondition(typeColumn), value);
}

}  // namespace vkd::ledger
