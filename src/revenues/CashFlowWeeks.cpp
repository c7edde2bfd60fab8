/*
 * Cuts a month into the Saturday-to-Friday blocks of the cash-flow grid and words the titles of
 * blocks and days. weekBlocks does the cutting, and blockTitle turns one of its blocks into text.
 * The month functions expect `first` to be the 1st and do not check it.
 */
#include "revenues/CashFlowWeeks.h"

#include "shell/Generic.h"

namespace vkd::revenues {

namespace {

QString monthName(const QDate& day) { return Nome_Mes(QString::number(day.month())).trimmed().toUpper(); }

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QDate lastDayOfMonth(const QDate& first) { return QDate(first.year(), first.month(), first.daysInMonth()); }

std::vector<WeekBlock> weekBlocks(const QDate& first) {
    std::vector<WeekBlock> blocks;
    const QDate last = lastDayOfMonth(first);
    blocks.push_back({first, first});
    // Starts at the 2nd, so a month that begins on a Saturday does not open an empty block. April
    // 2020 begins on a Wednesday and gives 1-3, 4-10, 11-17, 18-24 and 25-30.
    for (QDate d = first.addDays(1); d <= last; d = d.addDays(1)) {
        if (d.dayOfWeek() == Qt::Saturday) {
            blocks.back().last = d.addDays(-1);
            blocks.push_back({d, d});
        }
    }
    // No Saturday follows the last block to close it, so the month's end does.
    blocks.back().last = last;
    return blocks;
}

QString previousMonthTitle(const QDate& first) {
    const QDate before = first.addDays(-1);
    return monthName(before) + QLatin1Char('/') + QString::number(before.year());
}

QString blockTitle(const WeekBlock& block) {
    return monthName(block.first) + QLatin1Char(' ') + twoDigits(block.first.day()) + QStringLiteral(" A ") +
           twoDigits(block.last.day());
}

QString missingBlockTitle(const QDate& first) { return monthName(first) + QStringLiteral("  A "); }

QString dayLabel(const QDate& day) {
    return twoDigits(day.day()) + QLatin1Char('-') + monthName(day).left(3).toLower();
}

QString dayTitle(const QDate& day) {
    // Dia_Semana counts from Sunday (1), Qt from Monday (1).
    return day.toString(QStringLiteral("dd/MM")) + QStringLiteral(" (") + Dia_Semana(day.dayOfWeek() % 7 + 1) +
           QLatin1Char(')');
}

// Sunday 7 gives 1 and Friday 5 gives 6.
int weekdayPlace(const QDate& day) { return (day.dayOfWeek() + 1) % 7; }  // Saturday 6 -> 0

int weekdayRow(const QDate& day) { return 3 + weekdayPlace(day); }

}  // namespace vkd::revenues
