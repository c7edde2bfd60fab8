// The holiday look-ups at the calendar's end: the holidays of its last days
// are read on every server, and a day past it is no holiday nor a statement.

#include "ledger/BusinessDay.h"
#include "schema/DemoRows.h"
#include "support/TestDatabase.h"

namespace {

using namespace vkd::ledger;

class BusinessDayDbTest : public vkd::test::DbTest {
protected:
    void holiday(const QDate& d) { vkd::schema::insertRow(db(), "RECFERIA", {{"F_DA", d}, {"F_FE", "FERIADO"}}); }
};

TEST_F(BusinessDayDbTest, TheHolidaysOfTheCalendarsLastMonthAreReadToItsLastDay) {
    holiday({9999, 12, 28});
    holiday({9999, 12, 31});
    // A month from the 10th would reach into year 10000: read up to the 31st.
    const HolidayTest isHoliday = holidaysFrom({9999, 12, 10}, kBusinessDayReach, db());
    EXPECT_TRUE(isHoliday({9999, 12, 28}));
    EXPECT_FALSE(isHoliday({9999, 12, 29}));
    EXPECT_TRUE(isHoliday({9999, 12, 31}));
    EXPECT_EQ(nextBusinessDay({9999, 12, 25}, isHoliday), QDate(9999, 12, 27));
    EXPECT_EQ(nextBusinessDay({9999, 12, 28}, isHoliday), QDate(9999, 12, 29));
    EXPECT_EQ(nextBusinessDay({9999, 12, 31}, isHoliday), QDate());

    const HolidayTest oneByOne = holidaysOf(db());
    EXPECT_TRUE(oneByOne({9999, 12, 31}));
    const quint64 before = db().statementsRun();
    EXPECT_FALSE(oneByOne({10000, 1, 1}));
    EXPECT_FALSE(isHoliday({10000, 1, 1}));
    EXPECT_FALSE(holidaysFrom({10000, 1, 1}, kBusinessDayReach, db())({10000, 1, 1}));
    EXPECT_EQ(db().statementsRun(), before);
}

}  // namespace
