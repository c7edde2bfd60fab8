#pragma once

#include <QDate>

namespace vkd {

// The calendar a date may be kept in and sent to a server: the years 1 to
// 9999, whose year the servers' date text writes in four digits. A form
// refuses a date whose work (its working day, its instalments, a run of
// days) would leave it; the database layer refuses any date past it.
inline QDate lastCalendarDay() { return QDate(9999, 12, 31); }
inline bool inCalendar(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

}  // namespace vkd
