/*
 * Checks the rules behind the trial balance's rows without a database: each test builds its input
 * in memory and compares the answer with values worked out by hand. The tests share no state. The
 * result lines alone depend on an order of calls, since the accounts have to be added to one
 * ExpenseSums before a line is asked for.
 */
#include "statements/TrialBalanceRows.h"

#include <gtest/gtest.h>

using namespace vkd::statements;
using vkd::Money;

namespace {

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

TEST(TrialBalanceRules, PercentagesAreBlankUnlessValueAndBasisAreAboveZero) {
    const struct {
        const char *value, *basis, *shown;
    } cases[] = {{"50", "200", "25.0"}, {"1", "3", "33.3"},   {"2", "3", "66.7"},   {"300", "200", "150.0"},
                 {"0", "200", " "},     {"-50", "200", " "},  {"50", "0", " "},     {"50", "-200", " "},
                 {"0.0001", "1000000000", "0.0"}};
    for (const auto& c : cases) {
        // An empty Percent is the blank column, so 0.0001 of 1000000000 must still hold a value
        // and print 0.0, while a value of 0 prints a blank.
        const Percent p = percentOf(money(c.value), money(c.basis));
        EXPECT_EQ(p ? p->format(u"#0.0") : QStringLiteral(" "), c.shown) << c.value << " of " << c.basis;
    }
}

TEST(TrialBalanceRules, SyntheticCodesAndMonthLines) {
    // The cases agree on one reading: something follows the first two digits and it is all zeros.
    // 51010 fails on its 1, and 51 has nothing left to test.
    for (const char* code : {"5100", "7300", "51000", "0100", "510000"}) EXPECT_TRUE(isSynthetic(code)) << code;
    for (const char* code : {"5110", "51990", "5101", "51001", "51010", "51", "999T", "000T"})
        EXPECT_FALSE(isSynthetic(code)) << code;
    EXPECT_EQ(monthLine(QDate(2024, 5, 31)), "Mês Base:  Maio  de  2024");
    EXPECT_EQ(monthLine(QDate(2023, 12, 31)), "Mês Base:  Dezembro  de  2023");
}

TEST(TrialBalanceRules, BudgetsOfTheMonthAndFromJanuary) {
    TrialBalanceAccount a;
    // budget counts months from 0, so May is budget[4]; the period up to May is 1+2+3+4+5 = 15.
    for (int m = 0; m < 12; ++m) a.budget[m] = Money::fromWhole(m + 1);  // January 1 .. December 12
    EXPECT_EQ(monthBudget(a, QDate(2024, 5, 31)), Money::fromWhole(5));
    EXPECT_EQ(periodBudget(a, QDate(2024, 5, 31)), Money::fromWhole(15));
    EXPECT_EQ(periodBudget(a, QDate(2024, 12, 31)), Money::fromWhole(78));
}

TEST(TrialBalanceRules, ResultLines) {
    TrialBalanceRun run;
    run.operatingRevenue = {money("1000"), money("900"), money("5000"), money("4500")};
    run.nonOperatingRevenue = {money("100"), money("50"), money("500"), money("250")};
    // Ordered unlike the Figures above: 950 belongs with their second figure and 6000 with their
    // third, as 950 - 530 = 420 and 6000 - 3260 = 2740 in result show.
    run.totals = {money("1200"), money("6000"), money("950"), money("4750")};
    ExpenseSums sums;
    TrialBalanceAccount operating, tax, investment;
    operating.code = "5100";
    operating.inventory = "N";
    tax.code = "7400";
    tax.inventory = "S";
    investment.code = "8600";
    investment.inventory = "T";
    sums.add(operating, {money("600"), money("500"), money("3000"), money("2500")});
    sums.add(tax, {money("40"), money("30"), money("200"), money("150")});
    sums.add(investment, {money("10"), money("0"), money("60"), money("0")});
    // First figures traced: 1000 - 600 = 400, then + 100 - 40 = 460, then - 10 = 450. result is
    // 1200 - 650, and monthBalance is 1200 less the 600 of "N" alone.
    EXPECT_EQ(sums.operatingResult(run), (Figures{money("400"), money("400"), money("2000"), money("2000")}));
    EXPECT_EQ(sums.netResult(run), (Figures{money("460"), money("420"), money("2300"), money("2100")}));
    EXPECT_EQ(sums.finalResult(run), (Figures{money("450"), money("420"), money("2240"), money("2100")}));
    EXPECT_EQ(sums.result(run), (Figures{money("550"), money("420"), money("2740"), money("2100")}));
    EXPECT_EQ(sums.monthBalance(run), money("600"));
}

}  // namespace
