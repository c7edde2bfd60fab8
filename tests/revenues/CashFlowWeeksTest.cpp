// The week blocks of a month and the titles the cash-flow grid gives them.

#include "revenues/CashFlowWeeks.h"

#include <gtest/gtest.h>

namespace {

using namespace vkd::revenues;

// Reduces the blocks of a month to their titles, so one comparison checks the number of blocks,
// their first and last days and the wording. The date passed in is the first of the month.
QStringList titles(const QDate& first) {
    QStringList out;
    for (const WeekBlock& b : weekBlocks(first)) out << blockTitle(b);
    return out;
}

TEST(CashFlowWeeks, BlocksStartOnTheFirstAndOnEverySaturday) {
    struct Case {
        QDate first;
        QStringList titles;
    };
    // A month's first weekday decides the split: Wednesday gives a first block of three days,
    // Friday one of a single day, and Saturday a full week.
    const Case cases[] = {
        {QDate(2020, 4, 1),
         {"ABRIL 01 A 03", "ABRIL 04 A 10", "ABRIL 11 A 17", "ABRIL 18 A 24", "ABRIL 25 A 30"}},
        {QDate(2020, 2, 1),
         {"FEVEREIRO 01 A 07", "FEVEREIRO 08 A 14", "FEVEREIRO 15 A 21", "FEVEREIRO 22 A 28", "FEVEREIRO 29 A 29"}},
        {QDate(2025, 2, 1), {"FEVEREIRO 01 A 07", "FEVEREIRO 08 A 14", "FEVEREIRO 15 A 21", "FEVEREIRO 22 A 28"}},
        {QDate(2020, 5, 1),
         {"MAIO 01 A 01", "MAIO 02 A 08", "MAIO 09 A 15", "MAIO 16 A 22", "MAIO 23 A 29", "MAIO 30 A 31"}},
    };
    for (const Case& c : cases) EXPECT_EQ(titles(c.first), c.titles) << c.first.toString().toStdString();
}

TEST(CashFlowWeeks, TitlesAndDayLabels) {
    EXPECT_EQ(previousMonthTitle(QDate(2020, 4, 1)), "MARCO/2020");
    // January must step back into the previous year as well as the previous month.
    EXPECT_EQ(previousMonthTitle(QDate(2020, 1, 1)), "DEZEMBRO/2019");
    EXPECT_EQ(missingBlockTitle(QDate(2025, 2, 1)), "FEVEREIRO  A ");
    EXPECT_EQ(dayLabel(QDate(2020, 4, 4)), "04-abr");
    EXPECT_EQ(dayTitle(QDate(2020, 4, 4)), "04/04 (sab)");
    EXPECT_EQ(dayTitle(QDate(2020, 4, 5)), "05/04 (dom)");
    // Saturday to Friday map to rows 3 to 9, so a day keeps its row whichever block it falls in.
    EXPECT_EQ(weekdayRow(QDate(2020, 4, 4)), 3);  // Saturday
    EXPECT_EQ(weekdayRow(QDate(2020, 4, 10)), 9);  // Friday
}

}  // namespace
