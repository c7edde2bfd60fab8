#pragma once

#include "ledger/BusinessDay.h"

#include <QDate>

namespace vkd::treasury {

// The issue date of a cheque after its checks: the open month, then a
// Saturday, Sunday or holiday moved on to the next working day when the
// user answers OK, then the open month again for the date it became. An
// invalid date: refused (the field is emptied). Shared by the cheque forms.
QDate checkedIssueDate(const QDate& typed, const ledger::HolidayTest& isHoliday = ledger::holidaysOf());

}  // namespace vkd::treasury
