// The raising of a day's lines towards its declared total, the amounts a
// line is stored with, and the dates of a run of days.

#include "revenues/DailySummary.h"

#include <gtest/gtest.h>

namespace {

using vkd::Money;
using vkd::revenues::SummaryLine;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
SummaryLine line(qint64 first, qint64 last, const char* amount) {
    return {QStringLiteral("E"), QStringLiteral("01"), first, last, m(amount)};
}

struct RaiseCase {
    const char* name;
    std::vector<SummaryLine> lines;
    const char* declared;
    std::vector<SummaryLine> expected;
};

class Raising : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(Raising, EndsWithTheExpectedLines) {
    std::vector<SummaryLine> lines = GetParam().lines;
    vkd::revenues::raiseLines(lines, m(GetParam().declared));
    ASSERT_EQ(lines.size(), GetParam().expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, GetParam().expected[i].first) << i;
        EXPECT_EQ(lines[i].last, GetParam().expected[i].last) << i;
        EXPECT_EQ(lines[i].amount, GetParam().expected[i].amount) << i << ": " << lines[i].amount.toPlainString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    DailySummary, Raising,
    ::testing::Values(
        // Doubles both, then single tickets of 2.50 until 2.50 is left, of
        // which 2.00 goes onto the last line.
        RaiseCase{"TwoLinesTo330", {line(1, 40, "100.00"), line(41, 60, "50.00")}, "330.00",
                  {line(1, 86, "215.00"), line(41, 85, "114.50")}},
        RaiseCase{"NoDeclaredTotal", {line(1, 40, "100.00"), line(41, 60, "50.00")}, "0",
                  {line(1, 40, "100.00"), line(41, 60, "50.00")}},
        RaiseCase{"DeclaredBelowTheSum", {line(1, 40, "100.00")}, "90.00", {line(1, 40, "100.00")}},
        RaiseCase{"DeclaredEqualsTheSum", {line(1, 40, "100.00")}, "100.00", {line(1, 40, "100.00")}},
        // 0.60 left after the tickets: below one unit, dropped.
        RaiseCase{"RemainderBelowOneUnitDropped", {line(1, 10, "10.00")}, "15.60", {line(1, 15, "15.00")}},
        // A day with a declared total and no line ends with no line.
        RaiseCase{"NoLines", {}, "500.00", {}},
        // A reversed range takes no part: the whole units left go onto the
        // last line.
        RaiseCase{"ReversedRangeEnds", {line(10, 5, "30.00")}, "100.50", {line(10, 5, "100.00")}},
        RaiseCase{"EmptyRangeBesideAGoodLine", {line(5, 4, "10.00"), line(1, 10, "10.00")}, "40.00",
                  {line(5, 4, "10.00"), line(1, 29, "30.00")}},
        // The unit amount rounds to 0: the single-ticket stage has no line.
        RaiseCase{"UnitAmountZero", {line(1, 3, "0.0001")}, "0.0002", {line(1, 3, "0.0001")}},
        RaiseCase{"ZeroAmountLine", {line(1, 10, "0")}, "7.25", {line(1, 10, "7.00")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailySummary, FiscalValuesCutToCents) {
    struct Case {
        const char* amount;
        const char* value;
        const char* base;
        const char* tax;
        const char* other;
    } cases[] = {
        {"215.00", "215.00", "21.50", "3.87", "193.50"},
        {"114.50", "114.50", "11.45", "2.06", "103.05"},
        {"0.05", "0.05", "0", "0", "0.05"},
        {"0.10", "0.10", "0.01", "0", "0.09"},
        {"33.3399", "33.33", "3.33", "0.59", "30.00"},
    };
    for (const Case& c : cases) {
        const auto v = vkd::revenues::fiscalValues(m(c.amount));
        EXPECT_EQ(v.value, m(c.value)) << c.amount;
        EXPECT_EQ(v.base, m(c.base)) << c.amount;
        EXPECT_EQ(v.tax, m(c.tax)) << c.amount;
        EXPECT_EQ(v.other, m(c.other)) << c.amount;
    }
}

TEST(DailySummary, RunEndsAndNumbers) {
    using vkd::revenues::runEnd;
    EXPECT_EQ(runEnd(QDate(2015, 2, 1)), QDate(2015, 2, 28));
    EXPECT_EQ(runEnd(QDate(2016, 2, 1)), QDate(2016, 2, 29));
    EXPECT_EQ(runEnd(QDate(2015, 3, 1)), QDate(2015, 3, 31));
    EXPECT_EQ(runEnd(QDate(2015, 4, 1)), QDate(2015, 4, 30));
    EXPECT_EQ(runEnd(QDate(2015, 3, 10)), QDate(2015, 4, 6));
    EXPECT_EQ(runEnd(QDate(2015, 1, 2)), QDate(2015, 1, 31));
    EXPECT_EQ(vkd::revenues::summaryNumber(QDate(2015, 3, 12)), 20150312);
}

}  // namespace
