#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <functional>

namespace vkd::ledger {

// Whether a date is a holiday (a RECFERIA row; holidays belong to no company).
using HolidayTest = std::function<bool(const QDate&)>;

// How far the next working day is looked for: a month of weekends and
// holidays, the holidays of which are read at once.
constexpr int kBusinessDayReach = 31;

// Whether the calendar (inCalendar) still holds that reach after `date`. A
// date field whose exit moves its date on to a working day refuses, as an
// impossible date, a date too near the calendar's end: its look-up would ask
// for days the servers cannot read.
bool businessDayInReach(const QDate& date);

// The first date from `date` on that is neither a holiday, a Saturday nor a
// Sunday (`date` itself when it is a working day); an invalid date when the
// calendar ends first: the caller refuses the date it was given.
QDate nextBusinessDay(const QDate& date, const HolidayTest& isHoliday);

// The holiday test against RECFERIA on `connection`; no date past the
// calendar is a holiday (none is looked up).
HolidayTest holidaysOf(db::Connection& connection = db::mainConnection());

// The same with the holidays from `from` to `from` + `days` read in one
// statement, the range stopping at the calendar's last day; a date outside
// it is looked up on its own.
HolidayTest holidaysFrom(const QDate& from, int days, db::Connection& connection = db::mainConnection());

}  // namespace vkd::ledger
