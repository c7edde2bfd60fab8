#pragma once

#include <QString>

// The direction of an account of the chart (VKDCONTA.C_TIPO): "3" is an
// expense, an outflow; every other value, an empty or NULL one too, is
// revenue, an inflow. The posting rule deposits the movements of an account
// without a type, so every statement counts them as revenue alike.
namespace vkd::masterdata {

inline const QString kExpenseType = QStringLiteral("3");

bool isExpenseType(const QString& tipo);

// Whether movements of an account of type `a` and of one of type `b` go to
// the same day columns (both withdrawals, or both deposits).
bool sameColumnFamily(const QString& a, const QString& b);

}  // namespace vkd::masterdata
