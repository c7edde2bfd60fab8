#include "ledger/BusinessDay.h"

#include "platform/db/Query.h"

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

}  // namespace vkd::ledger
