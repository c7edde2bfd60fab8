/*
 * Checks account classification and month-row arithmetic on values built in memory, with no
 * database involved. Amounts are read by column name, summed over a range of days and turned into
 * balances, and a sum that leaves the 64-bit range must throw.
 */
#include "ledger/MonthRow.h"
#include "ledger/RevenueRows.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

using vkd::Money;
using namespace vkd::ledger;

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

TEST(RevenueAccount, MovesNoBalanceIsNotReservedAndIsNoOutflow) {
    // Revenue needs "1", "0" and type "1" or "2" together; an empty first flag counts as no.
    struct Case { const char* sn; const char* re; const char* tipo; bool revenue; };
    const Case cases[] = {{"1", "0", "1", true}, {"1", "0", "2", true}, {"0", "0", "1", false},
                          {"1", "1", "1", false}, {"1", "0", "3", false}, {"", "0", "1", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isRevenueAccount(c.sn, c.re, c.tipo), c.revenue) << c.sn << c.re << c.tipo;
}

MonthRow sampleRow() {
    MonthRow row;
    row.opening = money("1000");
    for (int d = 0; d < 31; ++d) {
        row.deposits[size_t(d)] = money("10");
        row.withdrawals[size_t(d)] = money("3");
        row.transfers[size_t(d)] = money("-1");
    }
    // Day 5 differs from the rest, so an index off by one changes the sums.
    row.deposits[4] = money("100.0001");
    return row;
}

TEST(MonthRowReads, SumsAndBalancesOfDaysByColumnName) {
    const MonthRow row = sampleRow();
    EXPECT_EQ(columnValue(row, "S_SAL"), money("1000"));
    EXPECT_EQ(columnValue(row, "S_DEP05"), money("100.0001"));
    EXPECT_EQ(columnValue(row, "S_SAQ31"), money("3"));
    EXPECT_EQ(columnValue(row, "S_TRA01"), money("-1"));
    EXPECT_THROW(columnValue(row, "S_DEP32"), std::invalid_argument);
    EXPECT_THROW(columnValue(row, "S_EMP"), std::invalid_argument);

    EXPECT_EQ(daySum(row, ColumnFamily::DEP, 1, 5), money("140.0001"));
    EXPECT_EQ(daySum(row, ColumnFamily::SAQ, 6, 31), money("78"));
    // Days outside 1 to 31 add nothing, and a range that ends before it starts gives zero.
    EXPECT_EQ(daySum(row, ColumnFamily::TRA, 0, 40), money("-31"));
    EXPECT_EQ(daySum(row, ColumnFamily::DEP, 10, 9), Money());

    EXPECT_EQ(balanceAtEndOfDay(row, 0), money("1000"));
    // An ordinary day nets 10 - 3 - 1 = 6, so four days give 1024. Day 5 adds 96.0001, and 26 more
    // days add 156 to reach 1276.0001.
    EXPECT_EQ(balanceAtEndOfDay(row, 4), money("1024"));
    EXPECT_EQ(balanceAtEndOfDay(row, 5), money("1120.0001"));
    EXPECT_EQ(balanceAtEndOfDay(row, 31), Saldo_Final_Mes(row));
    EXPECT_EQ(Saldo_Final_Mes(row), money("1276.0001"));
}

TEST(MonthRowReads, ASumBeyondTheRangeIsRefused) {
    MonthRow row;
    row.deposits[0] = Money::fromUnits(std::numeric_limits<int64_t>::max());
    row.deposits[1] = Money::fromUnits(1);
    EXPECT_THROW(daySum(row, ColumnFamily::DEP, 1, 2), std::overflow_error);
    // Only days inside the range count, so the largest value alone is accepted.
    EXPECT_EQ(daySum(row, ColumnFamily::DEP, 1, 1), Money::fromUnits(std::numeric_limits<int64_t>::max()));
    EXPECT_THROW(balanceAtEndOfDay(row, 2), std::overflow_error);
}

}  // namespace
