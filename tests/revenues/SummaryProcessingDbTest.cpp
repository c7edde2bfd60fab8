// The processing of a day: the trip sheets' lines raised towards the
// declared total and stored in place of the day's rows, in one transaction.

#include "SummaryFixture.h"

#include "platform/db/DbError.h"
#include "revenues/SummaryStore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using namespace vkd::revenues;
using namespace vkd::revenues::test;

// Sheets go in through insertSheet, processDay turns them into rows of MAPAS_TEMP, and storedRows
// reads these back as text, so numbering and rounding are checked along with the amounts.
class SummaryProcessingDbTest : public vkd::test::DbTest {
protected:
    const char* kDay = "12/03/2015";
    QString company = QStringLiteral("001");

    std::vector<SummaryLine> process(const char* date = "12/03/2015") { return processDay(db(), company, day(date)); }

    // 100.00 on tickets 1 to 40 (two fare pairs), 50.00 on 41 to 60 (two
    // passenger lines), the later one written first.
    void twoSheets() {
        insertSheet(db(), {kDay, "08:30", 41, 60, {{{10, "2.50"}}, {{5, "5.00"}}}});
        insertSheet(db(), {kDay, "06:15", 1, 40, {{{30, "2.50"}, {10, "2.50"}}}});
    }
};

TEST_F(SummaryProcessingDbTest, RaisesTheSheetsToTheDeclaredTotalAndStoresTheSameTwice) {
    twoSheets();
    declare(db(), kDay, "330.00");
    insertSheet(db(), {"13/03/2015", "06:15", 1, 40, {{{40, "2.50"}}}});  // another day
    insertSheet(db(), {kDay, "06:15", 1, 40, {{{40, "2.50"}}}, "E", "01", "002"});  // another company
    // The sheets give 150.00, so both lines are raised: 215.00 is 86 x 2.50, and with 114.50 the
    // day reaches 329.50, just under the declared 330.00. A range keeps its first number and gets
    // a new last one, so 1 to 86 may overlap 41 to 85. The base is 10% of the amount, the tax 18%
    // of the base: 114.50 gives 11.45 and 2.06, and 103.05 remains.
    const QStringList expected{row(0, "E", 1, 86, "215.00", "21.50", "3.87", "193.50"),
                               row(1, "E", 41, 85, "114.50", "11.45", "2.06", "103.05")};
    process();
    EXPECT_EQ(storedRows(db(), kDay), expected);
    process();
    EXPECT_EQ(storedRows(db(), kDay), expected);
    // Counts the whole table, so a row made for 13/03 or for company 002 would show here.
    EXPECT_EQ(countRows("MAPAS_TEMP"), 2);
}

TEST_F(SummaryProcessingDbTest, WithoutADeclaredTotalTheLinesStayAsTheSheetsGiveThem) {
    twoSheets();
    process();
    EXPECT_EQ(storedRows(db(), kDay), (QStringList{row(0, "E", 1, 40, "100.00", "10.00", "1.80", "90.00"),
                                                   row(1, "E", 41, 60, "50.00", "5.00", "0.90", "45.00")}));
}

TEST_F(SummaryProcessingDbTest, SheetsWorthNothingTakeNoNumberAndSmallLinesNoTax) {
    insertSheet(db(), {kDay, "06:00", 1, 1, {{{1, "0.05"}}}});
    insertSheet(db(), {kDay, "07:00", 2, 9, {{{0, "3.00"}}}});
    insertSheet(db(), {kDay, "08:00", 10, 12, {{{1, "2.00"}, {1, "-3.00"}}}});
    insertSheet(db(), {kDay, "09:00", 13, 20, {{{4, "2.50"}}}});
    insertSheet(db(), {kDay, "10:00", 21, 30, {}});  // no passenger line
    process();
    EXPECT_EQ(storedRows(db(), kDay), (QStringList{row(0, "E", 1, 1, "0.05", "0", "0", "0.05"),
                                                   row(1, "E", 13, 20, "10.00", "1.00", "0.18", "9.00")}));
}

TEST_F(SummaryProcessingDbTest, ADeclaredTotalWithoutSheetsStoresNothing) {
    declare(db(), kDay, "500.00");
    EXPECT_TRUE(process().empty());
    EXPECT_EQ(countRows("MAPAS_TEMP"), 0);
}

TEST_F(SummaryProcessingDbTest, AReversedRangeEnds) {
    insertSheet(db(), {kDay, "06:00", 50, 10, {{{4, "5.00"}}}});
    declare(db(), kDay, "100.75");
    process();
    // The 20.00 of the sheet rises to 100.00 and not to 100.75, and the last ticket stays 10,
    // below the first.
    EXPECT_EQ(storedRows(db(), kDay), (QStringList{row(0, "E", 50, 10, "100.00", "10.00", "1.80", "90.00")}));
}

TEST_F(SummaryProcessingDbTest, AFailureAfterTheDeletionLeavesTheDaysLines) {
    twoSheets();
    process();
    const QStringList before = storedRows(db(), kDay);
    ASSERT_EQ(before.size(), 2);
    // The second line's series does not fit its column: refused after the
    // deletion and the first insert.
    const std::vector<SummaryLine> lines{{"E", "01", 1, 5, money("5.00")}, {"E", "XYZ", 6, 9, money("4.00")}};
    EXPECT_THROW(replaceDayLines(db(), company, day(kDay), lines), vkd::db::DbError);
    // The refused insert must leave no transaction open, and the rows deleted before it must be
    // back.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(storedRows(db(), kDay), before);
}

TEST_F(SummaryProcessingDbTest, EveryRowOfTheDayIsReplacedWhateverItsType) {
    insertSheet(db(), {kDay, "06:00", 100, 100, {{{1, "40.00"}}}, "F"});
    insertSheet(db(), {kDay, "07:00", 1, 10, {{{10, "3.00"}}}});
    insertStored(db(), kDay, {5, "X", "01", 1, 2, "1.00", "0.10", "0.01", "0.90"});
    process();
    // The second run has to remove the F row that the first one stored, as well as the E row.
    process();
    EXPECT_EQ(storedRows(db(), kDay), (QStringList{row(0, "F", 100, 100, "40.00", "4.00", "0.72", "36.00"),
                                                   row(1, "E", 1, 10, "30.00", "3.00", "0.54", "27.00")}));
}

}  // namespace
