/*
 * Checks a date against the calendar before it is bound and words the refusal, showing the date as
 * dd/MM/yyyy.
 */
#include "platform/db/BoundDate.h"

#include "platform/core/Calendar.h"

namespace vkd::db {

DateOutsideCalendarRefused::DateOutsideCalendarRefused(const QDate& date)
    : std::runtime_error(
          QStringLiteral("Atenção !  A data %1 está fora do calendário que o banco de dados pode gravar "
                         "(01/01/0001 a 31/12/9999).")
              .arg(date.toString(QStringLiteral("dd/MM/yyyy")))
              .toStdString()) {}

void checkBoundDate(const QDate& date) {
    // An invalid QDate, the null one included, passes without an error.
    if (date.isValid() && !inCalendar(date)) throw DateOutsideCalendarRefused(date);
}

}  // namespace vkd::db
