#include "ledger/AccountType.h"

namespace vkd::ledger {

bool isExpenseType(const QString& tipo) { return tipo.trimmed() == kExpenseType; }

QString expenseTypeCondition(const QString& column) { return column + QStringLiteral(" = '3'"); }

QString revenueTypeCondition(const QString& column) {
    return QStringLiteral("(%1 IS NULL OR %1 <> '3')").arg(column);
}

}  // namespace vkd::ledger
