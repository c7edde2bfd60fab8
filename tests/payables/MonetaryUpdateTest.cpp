// The rules of the monetary update: the proposals of the rules panel, the
// interest cell of the list and the interest until an expected payment.

#include "payables/MonetaryUpdate.h"

#include <gtest/gtest.h>

using vkd::Money;
using namespace vkd::payables;

namespace {

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")); }

TEST(MonetaryUpdate, PercentInCentsRoundsHalfToEvenOrTruncates) {
    struct Case {
        const char* base;
        const char* percent;
        bool rounds;
        const char* cents;
    };
    const Case cases[] = {
        {"900.00", "0.333", false, "2.99"},  // 2.997
        {"900.00", "0.333", true, "3.00"},
        {"100.00", "0.125", true, "0.12"},  // 0.125: half to the even cent
        {"100.00", "0.135", true, "0.14"},  // 0.135: half to the even cent
        {"100.00", "0.125", false, "0.12"},
        {"100.01", "0.125", true, "0.13"},  // 0.1250125: above the half
        {"1000.00", "2.00", false, "20.00"},
        {"0.00", "5.00", true, "0.00"},
        {"-900.00", "0.333", false, "-2.99"},  // towards zero
        {"-900.00", "0.333", true, "-3.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentInCents(m(c.base), m(c.percent), c.rounds), m(c.cents))
            << c.base << " x " << c.percent << "% " << (c.rounds ? "rounded" : "truncated");
}

TEST(MonetaryUpdate, ProposalsKeepWhatIsStoredAndProposeTheRest) {
    const InstalmentCharges open{m("1000.00"), m("100.00"), Money(), Money(), QDate(), d("10/03/2024")};
    const SupplierCharges truncates{m("0.333"), false, m("2.00"), false, 5};
    const SupplierCharges rounds{m("0.333"), true, m("2.00"), true, 5};

    UpdateRules r = proposeRules(open, truncates);
    EXPECT_EQ(r.interestPerDay, m("2.99"));
    EXPECT_EQ(r.fine, m("18.00"));
    EXPECT_EQ(r.fineFrom, d("15/03/2024"));  // due date plus the grace days
    EXPECT_EQ(r.interestPercent, m("0.333"));
    EXPECT_EQ(r.finePercent, m("2.00"));
    EXPECT_EQ(proposeRules(open, rounds).interestPerDay, m("3.00"));

    // Stored values are shown as they are, the fine with its own date.
    InstalmentCharges stored = open;
    stored.interestPerDay = m("1.50");
    stored.fine = m("25.00");
    stored.fineFrom = d("20/03/2024");
    r = proposeRules(stored, rounds);
    EXPECT_EQ(r.interestPerDay, m("1.50"));
    EXPECT_EQ(r.fine, m("25.00"));
    EXPECT_EQ(r.fineFrom, d("20/03/2024"));

    // Without a fine percentage the fine stays 0, and still starts after the grace days.
    const SupplierCharges none{Money(), false, Money(), false, 3};
    r = proposeRules(open, none);
    EXPECT_EQ(r.interestPerDay, Money());
    EXPECT_EQ(r.fine, Money());
    EXPECT_EQ(r.fineFrom, d("13/03/2024"));
}

TEST(MonetaryUpdate, InterestCellShowsPerDayDaysAndAmount) {
    InterestCell c = interestCell(m("1.50"), m("15.00"));
    EXPECT_EQ(c.perDay, "1.50 (p/dia)");
    EXPECT_EQ(c.days, "10");
    EXPECT_EQ(c.amount, "15.00");
    // Whole days, truncated, in integer cents (no 9.999 from floating point).
    EXPECT_EQ(interestDays(m("0.30"), m("0.10")), 3);
    EXPECT_EQ(interestDays(m("16.49"), m("1.50")), 10);
    EXPECT_EQ(interestDays(m("15.00"), m("0.0040")), 0);
    c = interestCell(m("1.50"), Money());
    EXPECT_EQ(c.perDay, "1.50 (p/dia)");
    EXPECT_TRUE(c.days.isEmpty());
    EXPECT_TRUE(c.amount.isEmpty());
    c = interestCell(Money(), m("15.00"));
    EXPECT_TRUE(c.perDay.isEmpty() && c.days.isEmpty() && c.amount.isEmpty());
}

TEST(MonetaryUpdate, InterestUntilTheExpectedPaymentOnlyWhenOverdue) {
    const auto p = projectInterest(d("25/02/2024"), d("05/03/2024"), m("1.50"));  // over 29 February
    ASSERT_TRUE(p);
    EXPECT_EQ(p->days, 9);
    EXPECT_EQ(p->interest, m("13.50"));
    EXPECT_FALSE(projectInterest(d("05/03/2024"), d("05/03/2024"), m("1.50")));
    EXPECT_FALSE(projectInterest(d("06/03/2024"), d("05/03/2024"), m("1.50")));
    EXPECT_FALSE(projectInterest(d("25/02/2024"), d("05/03/2024"), Money()));
}

}  // namespace
