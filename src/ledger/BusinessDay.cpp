/*
 * Finds working days by stepping over weekends and RECFERIA holidays. nextBusinessDay takes the
 * holiday test as a function, so callers choose between one query per date and a range read ahead.
 */
#include "ledger/BusinessDay.h"

#include "platform/core/Calendar.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <memory>
#include <set>

namespace vkd::ledger {

bool businessDayInReach(const QDate& date) { return inCalendar(date) && inCalendar(date.addDays(kBusinessDayReach)); }

QDate nextBusinessDay(const QDate& date, const HolidayTest& isHoliday) {
    // The calendar check comes first so that the loop ends at the last day; Qt numbers Saturday 6
    // and Sunday 7, so one comparison covers both.
    QDate d = date;
    while (inCalendar(d) && (d.dayOfWeek() >= Qt::Saturday || isHoliday(d))) d = d.addDays(1);
    return inCalendar(d) ? d : QDate();
}

HolidayTest holidaysOf(db::Connection& connection) {
    // Holds the connection by reference: it must outlive the test.
    return [&connection](const QDate& date) {
        if (!inCalendar(date)) return false;
        db::Query q(connection);
        q.add(QStringLiteral("SELECT F_DA FROM RECFERIA WHERE F_DA = :DATA"));
        q.bind(QStringLiteral("DATA"), date);
        q.open();
        return !q.eof();
    };
}

HolidayTest holidaysFrom(const QDate& from, int days, db::Connection& connection) {
    const QDate to = std::min(from.addDays(days), lastCalendarDay());
    // Shared, so copies of the returned function use one set instead of duplicating it.
    auto dates = std::make_shared<std::set<QDate>>();
    if (inCalendar(from)) {
        db::Query q(connection);
        q.add(QStringLiteral("SELECT F_DA FROM RECFERIA WHERE F_DA >= :DAT1 AND F_DA <= :DAT2"));
        q.bind(QStringLiteral("DAT1"), from);
        q.bind(QStringLiteral("DAT2"), to);
        q.open();
        for (; !q.eof(); q.next()) dates->insert(q.fieldByName(QStringLiteral("F_DA")).asDate());
    }
    const HolidayTest outside = holidaysOf(connection);
    return [dates, from, to, outside](const QDate& date) {
        return date >= from && date <= to ? dates->count(date) > 0 : outside(date);
    };
}

}  // namespace vkd::ledger
