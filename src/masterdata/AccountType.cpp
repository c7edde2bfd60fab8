/*
 * Splits account types into expense and everything else, ignoring blanks around the value.
 */
#include "masterdata/AccountType.h"

namespace vkd::masterdata {

bool isExpenseType(const QString& tipo) { return tipo.trimmed() == kExpenseType; }

bool sameColumnFamily(const QString& a, const QString& b) { return isExpenseType(a) == isExpenseType(b); }

}  // namespace vkd::masterdata
