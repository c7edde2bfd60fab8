#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

namespace vkd::db {

// A date bound to a statement outside the calendar (inCalendar: the years 1
// to 9999). The servers read a date as a text with a four-digit year: past
// 9999 PostgreSQL would get an empty text and refuse it in English, SQLite
// would compare it with the stored dates as text and silently find nothing.
// So such a date is refused as it is bound, the same on every server, before
// the statement reaches one. The forms refuse first every date whose work
// would leave the calendar; this one is the last guard.
class DateOutsideCalendarRefused : public std::runtime_error {
public:
    explicit DateOutsideCalendarRefused(const QDate& date);
};

// Throws DateOutsideCalendarRefused for a valid date outside the calendar.
void checkBoundDate(const QDate& date);

}  // namespace vkd::db
