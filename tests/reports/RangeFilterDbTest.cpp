/*
 * Checks the SQL conditions that a range filter builds from the edits of a report dialog, by
 * running them against six instalments and comparing the documents kept. A test adds ranges to a
 * RangeFilter, and kept() then puts its conditions into a query, binds the values, opens it and
 * lists the document numbers. Several ranges on one filter narrow the result together.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "shell/Generic.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using vkd::reports::RangeFilter;

namespace {

class RangeFilterDbTest : public vkd::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // Six instalments: suppliers A-0001..A-0003, banks 001/002, due dates
        // 30/01 to 04/02/2024 (the month turns inside the set).
        const char* suppliers[] = {"A-0001", "A-0002", "A-0003", "A-0001", "A-0002", "A-0003"};
        // The index fixes the whole row: DOC1 is A-0001, bank 001, due 30/01; DOC4 is A-0001
        // again, bank 002, due 02/02; DOC6 is A-0003, bank 002, due 04/02.
        for (int i = 0; i < 6; ++i)
            vkd::schema::insertRow(db(), "VKDDOCUM",
                                   {{"D_EMP", "001"},
                                    {"D_FOR", suppliers[i]},
                                    {"D_DOC", QStringLiteral("DOC%1").arg(i + 1)},
                                    {"D_PAR", 1},
                                    {"D_BAN", i < 3 ? "001" : "002"},
                                    {"D_VEN", QDate(2024, 1, 30).addDays(i)}});
    }

    // The documents the filter keeps, by number.
    QStringList kept(const RangeFilter& f) {
        vkd::db::Query q;
        // The conditions follow :EMP directly, so their text must bring its own joining AND and be
        // empty for an empty filter. bindTo comes after the SQL is complete and before open().
        q.add("SELECT D_DOC FROM VKDDOCUM WHERE D_EMP = :EMP" + f.conditions() + " ORDER BY D_DOC");
        q.bind("EMP", "001");
        f.bindTo(q);
        q.open();
        QStringList out;
        for (; !q.eof(); q.next()) out << q.fieldByName("D_DOC").asString();
        return out;
    }

    // The columns a filter may name; D_DOC is absent, which the test of refused columns relies on.
    const QStringList columns{"D_VEN", "D_FOR", "D_BAN"};
};

TEST_F(RangeFilterDbTest, EmptyEditsAddNothing) {
    RangeFilter f(columns);
    f.dateRange("D_VEN", "  /  /    ", "  /  /    ").supplierRange("D_FOR", " -    ", "-").codeRange("D_BAN", "   ", "");
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(f.conditions(), "");
    EXPECT_EQ(kept(f).size(), 6);
}

TEST_F(RangeFilterDbTest, BoundsAreInclusiveAndDatesCompareAsDates) {
    RangeFilter f(columns);
    // 31/01 to 02/02 crosses the month: as text "02/02" would sort before "31/01".
    f.dateRange("D_VEN", "31/01/2024", "02/02/2024");
    EXPECT_EQ(kept(f), QStringList({"DOC2", "DOC3", "DOC4"}));

    RangeFilter g(columns);
    // The suppliers leave DOC2, DOC3, DOC5 and DOC6; bank 002 with an open upper end leaves DOC4
    // to DOC6; both hold for DOC5 and DOC6.
    g.supplierRange("D_FOR", "A-0002", "A-0003").codeRange("D_BAN", "002", "");
    EXPECT_EQ(kept(g), QStringList({"DOC5", "DOC6"}));

    RangeFilter h(columns);
    // A-0001 has DOC1 and DOC4, and DOC4 falls due on 02/02, a day past the upper bound.
    h.equals("D_FOR", "A-0001").dateRange("D_VEN", "  /  /    ", "01/02/2024");
    EXPECT_EQ(kept(h), QStringList({"DOC1"}));
}

TEST_F(RangeFilterDbTest, UpperBelowLowerGivesNothing) {
    RangeFilter f(columns);
    f.codeRange("D_BAN", "002", "001");
    EXPECT_TRUE(kept(f).isEmpty());
}

TEST_F(RangeFilterDbTest, InputNeverBecomesSql) {
    RangeFilter f(columns);
    // As a bound value the whole string is compared as text and sorts below 001, so no bank
    // matches; as part of the SQL its OR would have let rows through.
    f.codeRange("D_BAN", "", "000' OR '1'='1");
    EXPECT_TRUE(kept(f).isEmpty());
    EXPECT_THROW(RangeFilter(columns).codeRange("D_BAN; DROP TABLE VKDDOCUM", "1", ""), vkd::db::DbError);
    EXPECT_THROW(RangeFilter(columns).codeRange("D_DOC", "1", ""), vkd::db::DbError);  // not in the caller's list
}

TEST_F(RangeFilterDbTest, FilledDateThatIsNoDateIsAConversionError) {
    // Only a wholly blank date counts as empty: a day that does not exist or a half-filled mask
    // throws while the range is being added.
    EXPECT_THROW(RangeFilter(columns).dateRange("D_VEN", "31/02/2024", ""), vkd::ConversionError);
    EXPECT_THROW(RangeFilter(columns).dateRange("D_VEN", "", "12/  /2024"), vkd::ConversionError);
}

}  // namespace
