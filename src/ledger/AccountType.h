#pragma once

#include <QString>

// The direction of an account of the chart (VKDCONTA.C_TIPO): "3" is an
// expense, an outflow; every other value, an empty or NULL one too, is
// revenue, an inflow. The posting rule deposits the movements of an account
// without a type, so every statement counts them as revenue alike.
namespace vkd::ledger {

inline const QString kExpenseType = QStringLiteral("3");

bool isExpenseType(const QString& tipo);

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
