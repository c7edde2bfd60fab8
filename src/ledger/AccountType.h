#pragma once

#include "masterdata/AccountType.h"

#include <QString>

// The direction of an account of the chart, as the statements read it
// (masterdata/AccountType.h gives the rule).
namespace vkd::ledger {

using masterdata::isExpenseType;
using masterdata::kExpenseType;
using masterdata::sameColumnFamily;

// The same as conditions on `column` (a C_TIPO column name of the caller's
// statement, never input), for a WHERE clause.
QString expenseTypeCondition(const QString& column = QStringLiteral("C_TIPO"));
QString revenueTypeCondition(const QString& column = QStringLiteral("C_TIPO"));

// "SUM(CASE WHEN <expense> THEN 0 ELSE <value> END)" and its mirror: the
// inflow and the outflow of `value` (a column of the caller's statement,
// never input) by the account type in `typeColumn`, for one grouped read.
QString inflowSum(const QString& value, const QString& typeColumn = QStringLiteral("C_TIPO"));
QString outflowSum(const QString& value, const QString& typeColumn = QStringLiteral("C_TIPO"));

}  // namespace vkd::ledger
