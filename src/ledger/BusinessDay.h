#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <functional>

namespace vkd::ledger {

// Whether a date is a holiday (a RECFERIA row; holidays belong to no company).
using HolidayTest = std::function<bool(const QDate&)>;

// The first date from `date` on that is neither a holiday, a Saturday nor a
// Sunday (`date` itself when it is a working day).
QDate nextBusinessDay(const QDate& date, const HolidayTest& isHoliday);

// The holiday test against RECFERIA on `connection`.
HolidayTest holidaysOf(db::Connection& connection = db::mainConnection());

// The same with the holidays from `from` to `from` + `days` read in one
// statement; a date outside that range is looked up on its own.
HolidayTest holidaysFrom(const QDate& from, int days, db::Connection& connection = db::mainConnection());

}  // namespace vkd::ledger
