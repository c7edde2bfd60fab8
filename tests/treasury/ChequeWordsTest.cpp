// The cheque's amount in words in its two lines, and the working-day walk.

#include "ledger/BusinessDay.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeWords.h"

#include <gtest/gtest.h>

#include <set>

using vkd::Money;
using namespace vkd::treasury;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(ChequeWords, ShortWordsStayInTheFirstLineLongOnesSplitAtTheLastBlankWithin45) {
    const auto shortOne = chequeWords(Money::parseOrThrow(u"15.00"), "REAL", "REAIS");
    EXPECT_EQ(shortOne.line1, "*****QUINZE REAIS *****");
    EXPECT_EQ(shortOne.line2, "");

    // "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA CENTAVOS*****"
    const auto longOne = chequeWords(Money::parseOrThrow(u"1234.50"), "REAL", "REAIS");
    const QString whole = longOne.line1 + QLatin1Char(' ') + longOne.line2;
    EXPECT_TRUE(whole.startsWith("*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS")) << whole.toStdString();
    EXPECT_LE(longOne.line1.size(), 44);
    EXPECT_FALSE(longOne.line2.isEmpty());
    EXPECT_TRUE(longOne.line2.endsWith("*****"));
    const int firstBlankAfter = whole.left(45).lastIndexOf(QLatin1Char(' '));
    EXPECT_EQ(longOne.line1, whole.left(firstBlankAfter));
}

TEST(ChequeNumber, NextIsPlusOneZeroFilledAndTheLargestHasNone) {
    EXPECT_EQ(nextChequeNumber("000123"), "000124");
    EXPECT_EQ(nextChequeNumber("999"), "001000");
    EXPECT_EQ(nextChequeNumber("999998"), "999999");
    EXPECT_EQ(nextChequeNumber("999999"), "");
    EXPECT_EQ(nextChequeNumber(""), "");
}

TEST(BusinessDay, WalksOverWeekendsAndHolidays) {
    // 2024-03-09 is a Saturday; 2024-03-11 a Monday; 9999-12-31, the
    // calendar's last day, a Friday.
    const std::set<QDate> holidays{QDate(2024, 3, 11), QDate(2024, 3, 13), QDate(9999, 12, 31)};
    const auto isHoliday = [&](const QDate& d) { return holidays.count(d) > 0; };
    const struct {
        QDate from, expected;
    } cases[] = {
        {QDate(2024, 3, 8), QDate(2024, 3, 8)},    // Friday stays
        {QDate(2024, 3, 9), QDate(2024, 3, 12)},   // Saturday over the Monday holiday
        {QDate(2024, 3, 10), QDate(2024, 3, 12)},  // Sunday
        {QDate(2024, 3, 13), QDate(2024, 3, 14)},  // weekday holiday
        {QDate(2024, 3, 16), QDate(2024, 3, 18)},  // Saturday to Monday
        {QDate(9999, 12, 25), QDate(9999, 12, 27)},  // the calendar's last weekend
        {QDate(9999, 12, 30), QDate(9999, 12, 30)},
        {QDate(9999, 12, 31), QDate()},            // no working day left in the calendar
        {QDate(10000, 1, 3), QDate()},             // a Monday past it
    };
    for (const auto& c : cases) EXPECT_EQ(vkd::ledger::nextBusinessDay(c.from, isHoliday), c.expected) << c.from.toString().toStdString();
}

TEST(BusinessDay, IsInReachWhileTheCalendarHoldsAMonthAfterTheDate) {
    EXPECT_TRUE(vkd::ledger::businessDayInReach(QDate(2024, 3, 9)));
    EXPECT_TRUE(vkd::ledger::businessDayInReach(QDate(9999, 11, 30)));
    EXPECT_FALSE(vkd::ledger::businessDayInReach(QDate(9999, 12, 1)));
    EXPECT_FALSE(vkd::ledger::businessDayInReach(QDate(9999, 12, 31)));
    EXPECT_FALSE(vkd::ledger::businessDayInReach(QDate()));
}
