#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::revenues {

// One line of a day's fiscal summary while it is raised: a trip sheet's
// type, series and ticket range with the value of its passenger lines.
struct SummaryLine {
    QString type;
    QString series;
    qint64 first = 0;
    qint64 last = 0;
    Money amount;

    bool operator==(const SummaryLine&) const = default;
};

// Widens the lines' ticket ranges and raises their amounts towards the
// declared day total: first whole lines are doubled, one line after the
// other, while the difference is above the line's amount; then single
// tickets are added at the line's unit amount while the difference is above
// it; what is left, cut to whole currency units, goes onto the last line.
// A line whose range holds no ticket, or whose amount or unit amount is not
// above zero, takes no part in a stage, and a stage with no such line ends,
// so the raising always ends.
void raiseLines(std::vector<SummaryLine>& lines, Money declared);

// The amounts a line is stored with: the value cut to cents, the tax base
// (10 % of it, cut to cents), the tax (18 % of the base, cut to cents) and
// the other value (the value minus the base).
struct FiscalValues {
    Money value;
    Money base;
    Money tax;
    Money other;
};
FiscalValues fiscalValues(Money amount);

// Cut toward zero to two decimals.
Money truncatedToCents(Money m);

// The last day of a run that starts on `start`: 27 days on, then moved
// forward while the next day is still in `start`'s month, at most three
// days more. From the first of a month this is the month's last day.
QDate runEnd(const QDate& start);

// The number printed on a day's summary: yyyymmdd.
int summaryNumber(const QDate& day);

}  // namespace vkd::revenues
