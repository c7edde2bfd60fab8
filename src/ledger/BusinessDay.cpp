#include "ledger/BusinessDay.h"

#include "platform/db/Query.h"

#include <memory>
#include <set>

namespace vkd::ledger {

QDate nextBusinessDay(const QDate& date, const HolidayTest& isHoliday) {
    QDate d = date;
    while (d.isValid() && (d.dayOfWeek() >= Qt::Saturday || isHoliday(d))) d = d.addDays(1);
    return d;
}

HolidayTest holidaysOf(db::Connection& connection) {
    return [&connection](const QDate& date) {
        db::Query q(connection);
        q.add(QStringLiteral("SELECT F_DA FROM RECFERIA WHERE F_DA = :DATA"));
        q.bind(QStringLiteral("DATA"), date);
        q.open();
        return !q.eof();
    };
}

HolidayTest holidaysFrom(const QDate& from, int days, db::Connection& connection) {
    const QDate to = from.addDays(days);
    auto dates = std::make_shared<std::set<QDate>>();
    db::Query q(connection);
    q.add(QStringLiteral("SELECT F_DA FROM RECFERIA WHERE F_DA >= :DAT1 AND F_DA <= :DAT2"));
    q.bind(QStringLiteral("DAT1"), from);
    q.bind(QStringLiteral("DAT2"), to);
    q.open();
    for (; !q.eof(); q.next()) dates->insert(q.fieldByName(QStringLiteral("F_DA")).asDate());
    const HolidayTest outside = holidaysOf(connection);
    return [dates, from, to, outside](const QDate& date) {
        return date >= from && date <= to ? dates->count(date) > 0 : outside(date);
    };
}

}  // namespace vkd::ledger
