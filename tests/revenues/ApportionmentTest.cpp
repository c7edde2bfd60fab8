/*
 * Checks the two calculations that divide revenue between an intermunicipal and a municipal part.
 * One turns two amounts into percentages, the other turns a total and a percentage into two
 * amounts. Both are compared exactly, through tables of decimal text, so a cent of rounding drift
 * fails.
 */
#include "revenues/Apportionment.h"

#include <gtest/gtest.h>

namespace {

using vkd::Money;
using namespace vkd::revenues;

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

TEST(Apportionment, ProposesEachKindsShareOfTheTotal) {
    struct Case {
        const char* inter;
        const char* munic;
        const char* per1;
        const char* per2;
    };
    // 1 of 3 gives 33.33 and 2 of 3 gives 66.67, so each pair still adds up to 100. Two zeros give
    // 0 and 0 instead of dividing by zero, and a negative amount counts as nothing.
    const Case cases[] = {
        {"300", "700", "30.00", "70.00"},  {"500", "500", "50.00", "50.00"},  {"490", "510", "49.00", "51.00"},
        {"200", "600", "25.00", "75.00"},  {"1", "2", "33.33", "66.67"},      {"2", "1", "66.67", "33.33"},
        {"0", "800", "0", "100"},          {"800", "0", "100", "0"},          {"0", "0", "0", "0"},
        {"-50", "100", "0", "100"},
    };
    for (const Case& c : cases) {
        const Percentages p = proposedPercentages(money(c.inter), money(c.munic));
        EXPECT_EQ(p.intermunicipal, money(c.per1)) << c.inter << " / " << c.munic;
        EXPECT_EQ(p.municipal, money(c.per2)) << c.inter << " / " << c.munic;
    }
}

TEST(Apportionment, TheIntermunicipalShareIsCutToTheCentAndTheMunicipalOneMadeWhole) {
    struct Case {
        const char* total;
        const char* percent;
        const char* val1;
        const char* val2;
    };
    const Case cases[] = {
        {"1000.55", "42.86", "429.55", "571.00"},  // 428.83 cut, 571.72 gives up its 0.72
        {"1000.55", "0", "0.55", "1000.00"},       // only municipal lines
        {"1000.00", "30", "300.00", "700.00"},
        {"999.99", "100", "999.99", "0"},
        {"0", "50", "0", "0"},
        {"-10", "50", "0", "0"},
    };
    for (const Case& c : cases) {
        const Shares s = split(money(c.total), money(c.percent));
        EXPECT_EQ(s.intermunicipal, money(c.val1)) << c.total << " × " << c.percent;
        EXPECT_EQ(s.municipal, money(c.val2)) << c.total << " × " << c.percent;
        // Totals of zero or less give two zero shares, so the sum matches the total for positive
        // totals but not for -10.
        if (money(c.total) > Money()) {
            EXPECT_EQ(s.intermunicipal + s.municipal, money(c.total));
        }
    }
}

}  // namespace
