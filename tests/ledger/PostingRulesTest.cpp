/*
 * Checks the ledger's calculations on plain values, with no database: which column a family and
 * day map to, when a date is refused as retroactive, and how a month row adds up to its closing
 * balance. The first two run through tables of cases placed on either side of a limit. The balance
 * tests fill a MonthRow by hand and compare exact decimals.
 */
#include "ledger/Competence.h"
#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"

#include <gtest/gtest.h>
#include <stdexcept>

using vkd::Money;
using vkd::ledger::ColumnFamily;
using vkd::ledger::dayColumn;
using vkd::ledger::MonthRow;
using vkd::ledger::RetroactiveRule;

namespace {

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

}  // namespace

TEST(DayColumn, NameAndPositionFollowFamilyAndDay) {
    struct Case { ColumnFamily family; QDate date; const char* column; int position; };
    // Positions count from 1: six leading columns, then 31 per family in the order DEP, SAQ, TRA.
    // S_SAQ01 is 6 + 31 + 1 = 38 and S_TRA29 is 6 + 62 + 29 = 97.
    const Case cases[] = {
        {ColumnFamily::DEP, QDate(2024, 3, 5), "S_DEP05", 11},
        {ColumnFamily::DEP, QDate(2024, 3, 31), "S_DEP31", 37},
        {ColumnFamily::SAQ, QDate(2024, 1, 1), "S_SAQ01", 38},
        {ColumnFamily::SAQ, QDate(2024, 12, 31), "S_SAQ31", 68},
        {ColumnFamily::TRA, QDate(2024, 2, 29), "S_TRA29", 97},
        {ColumnFamily::TRA, QDate(2024, 5, 31), "S_TRA31", 99},
    };
    const QStringList& order = vkd::ledger::monthRowColumns();
    ASSERT_EQ(order.size(), 99);
    EXPECT_EQ(order.mid(0, 6), (QStringList{"S_EMP", "S_BAN", "S_ANO", "S_MES", "S_STA", "S_SAL"}));
    for (const Case& c : cases) {
        const QString name = dayColumn(c.family, c.date);
        EXPECT_EQ(name, QLatin1String(c.column));
        // A name missing from the list gives -1 + 1 = 0, which matches no case.
        EXPECT_EQ(order.indexOf(name) + 1, c.position) << c.column;
    }
}

// An impossible date such as February 30 makes an invalid QDate, refused like an empty one. The
// overload taking a day number is tried just outside 1 to 31.
TEST(DayColumn, OnlyAValidDateGivesAColumn) {
    EXPECT_THROW(dayColumn(ColumnFamily::DEP, QDate()), std::invalid_argument);
    EXPECT_THROW(dayColumn(ColumnFamily::DEP, QDate(2024, 2, 30)), std::invalid_argument);
    EXPECT_THROW(dayColumn(ColumnFamily::SAQ, 0), std::invalid_argument);
    EXPECT_THROW(dayColumn(ColumnFamily::TRA, 32), std::invalid_argument);
}

// The earliest date accepted is the competence date less the tolerance, itself included: March 10
// less 3 is March 7, so March 6 is refused. The count is in calendar days, so January 2 less 5 is
// December 28. Only flag "0" applies the limit, and without a competence date there is nothing to
// measure from.
TEST(RetroactiveRule, RefusesOnlyBeyondTheToleranceWhenLimited) {
    const QDate com(2024, 3, 10);
    struct Case { const char* name; RetroactiveRule rule; QDate date; bool refused; };
    const Case cases[] = {
        {"tolerance 3, three days back", {"0", 3, com}, QDate(2024, 3, 7), false},
        {"tolerance 3, four days back", {"0", 3, com}, QDate(2024, 3, 6), true},
        {"tolerance 0, the competence date", {"0", 0, com}, com, false},
        {"tolerance 0, the day before", {"0", 0, com}, QDate(2024, 3, 9), true},
        {"later than the competence date", {"0", 0, com}, QDate(2024, 4, 1), false},
        {"retroactive entries accepted", {"1", 0, com}, QDate(2023, 1, 1), false},
        {"flag other than 0", {"N", 0, com}, QDate(2023, 1, 1), false},
        {"no competence date yet", {"0", 3, QDate()}, QDate(2023, 1, 1), false},
        {"tolerance across a year", {"0", 5, QDate(2024, 1, 2)}, QDate(2023, 12, 28), false},
        {"beyond it across a year", {"0", 5, QDate(2024, 1, 2)}, QDate(2023, 12, 27), true},
    };
    for (const Case& c : cases) EXPECT_EQ(vkd::ledger::refusesAsRetroactive(c.rule, c.date), c.refused) << c.name;
}

TEST(SaldoFinalMes, OpeningPlusDepositsMinusWithdrawalsPlusTransfers) {
    // No term cancels another: dropping one, or its sign, changes the sum.
    MonthRow row;
    // 1000.00 + 204.00 - 30.50 - 19.94 = 1153.56. Index 30 is filled in each array so that a loop
    // stopping before day 31 is noticed.
    row.opening = money("1000.00");
    row.deposits[0] = money("200.00");
    row.deposits[30] = money("4.00");
    row.withdrawals[1] = money("30.00");
    row.withdrawals[30] = money("0.50");
    row.transfers[2] = money("-20.00");
    row.transfers[30] = money("0.06");
    EXPECT_EQ(Saldo_Final_Mes(row), money("1153.56"));
}

TEST(SaldoFinalMes, ExactOverNinetyThreeLargeColumns) {
    // Sums past 2^53 units, where floating point would lose the last decimal.
    MonthRow row;
    row.opening = money("0.0001");
    // Each day nets 66666666666.6665; 31 of them make 2066666666666.6615, and the opening 0.0001
    // brings the last digit to 6.
    for (int d = 0; d < 31; ++d) {
        row.deposits[d] = money("99999999999.9999");
        row.withdrawals[d] = money("0.0001");
        row.transfers[d] = money("-33333333333.3333");
    }
    EXPECT_EQ(Saldo_Final_Mes(row), money("2066666666666.6616"));
}

TEST(SaldoFinalMes, ABalanceOutsideTheRangeIsRefusedNotWrapped) {
    MonthRow row;
    // Each deposit is just under 10^18 units of 0.0001, so 31 come to about 3.1 x 10^19, beyond
    // the 9.2 x 10^18 a signed 64-bit integer holds.
    for (int d = 0; d < 31; ++d) row.deposits[d] = money("99999999999999.9999");
    EXPECT_THROW(Saldo_Final_Mes(row), std::overflow_error);

    // Large terms that cancel out still give the exact balance.
    MonthRow balanced;
    // Each day leaves 0.0001, hence 0.0031. Adding the deposits first would pass through the same
    // huge total as above, so the range applies to the final balance and not to a running sum.
    for (int d = 0; d < 31; ++d) {
        balanced.deposits[d] = money("99999999999999.9999");
        balanced.withdrawals[d] = money("99999999999999.9998");
    }
    EXPECT_EQ(Saldo_Final_Mes(balanced), money("0.0031"));
}
