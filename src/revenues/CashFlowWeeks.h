#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::revenues {

// A period of the cash-flow grid: a week block of the month (from the 1st
// or a Saturday to the Friday after, or the month's last day).
struct WeekBlock {
    QDate first;
    QDate last;
};

// The month's last day, from its first.
QDate lastDayOfMonth(const QDate& first);

// The blocks of the month that starts on `first`: four (a 28-day month
// starting on a Saturday), five or six.
std::vector<WeekBlock> weekBlocks(const QDate& first);

// "MARCO/2020": the month before `first`, upper case, and its year.
QString previousMonthTitle(const QDate& first);
// "ABRIL 04 A 10".
QString blockTitle(const WeekBlock& block);
// The title of a fifth block the month does not have: "FEVEREIRO  A ".
QString missingBlockTitle(const QDate& first);
// "04-abr": the label of a day's outflow row.
QString dayLabel(const QDate& day);
// "04/04 (sab)": a day's title in the daily view.
QString dayTitle(const QDate& day);

// The grid row of a weekday's outflows in a week column (Saturday 3 ... Friday 9),
// and the day's place in the daily view (Saturday 0 ... Friday 6).
int weekdayRow(const QDate& day);
int weekdayPlace(const QDate& day);

}  // namespace vkd::revenues
