#pragma once

#include "ledger/BusinessDay.h"

#include <QDate>

class TDataEdit;

namespace vkd::treasury {

// The issue date of a cheque after its checks: the open month, then a
// Saturday, Sunday or holiday moved on to the next working day when the
// user answers OK, then the open month again for the date it became. A date
// too near the calendar's end for its working day (businessDayInReach), or
// whose working day lies past it, is refused first with the date field's
// own "Data informada, incoerente...". An invalid date: refused (the field
// is emptied). Shared by the cheque forms.
QDate checkedIssueDate(const QDate& typed, const ledger::HolidayTest& isHoliday = ledger::holidaysOf());

// The issue-date exit of the cheque forms: a filled date goes through
// checkedIssueDate and is shown as it became, or emptied and focused.
void checkIssueDateField(TDataEdit* field);

}  // namespace vkd::treasury
