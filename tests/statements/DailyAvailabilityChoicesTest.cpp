/*
 * Checks how the typed report date becomes a date, with no dialog or database: dateText goes in,
 * and date() and firstOfMonth() read it, or date() throws ConversionError.
 */
#include "shell/Generic.h"
#include "statements/CaixaChoices.h"

#include <gtest/gtest.h>

using vkd::statements::CaixaChoices;

namespace {

// Outer blanks are ignored, and the year is taken as written: 0024 is the year 24, not 2024.
TEST(DailyAvailabilityChoices, TheReportDateAsTyped) {
    const struct {
        const char* typed;
        QDate date;
    } cases[] = {{"05/03/2024", QDate(2024, 3, 5)},   {" 29/02/2024 ", QDate(2024, 2, 29)},
                 {"31/12/1999", QDate(1999, 12, 31)}, {"01/01/0024", QDate(24, 1, 1)}};
    for (const auto& c : cases) {
        CaixaChoices choices;
        choices.dateText = QString::fromLatin1(c.typed);
        EXPECT_EQ(choices.date(), c.date) << c.typed;
        EXPECT_EQ(choices.firstOfMonth(), QDate(c.date.year(), c.date.month(), 1)) << c.typed;
    }
}

// Covers the empty mask, days and months out of range, 29 February outside a leap year, a wrong
// separator, a letter and year zero.
TEST(DailyAvailabilityChoices, ATextThatIsNoDateIsRefused) {
    for (const char* typed : {"  /  /    ", "", "31/02/2024", "29/02/2023", "00/03/2024", "05/13/2024", "05-03-2024",
                              "0a/03/2024", "05/03/0000"}) {
        CaixaChoices choices;
        choices.dateText = QString::fromLatin1(typed);
        EXPECT_THROW(choices.date(), vkd::ConversionError) << typed;
    }
}

// One object is used throughout, so a result kept from an earlier text would show.
TEST(DailyAvailabilityChoices, AnotherTextGivesItsOwnDate) {
    CaixaChoices choices;
    choices.dateText = QStringLiteral("05/03/2024");
    EXPECT_EQ(choices.date(), QDate(2024, 3, 5));
    choices.dateText = QStringLiteral("06/04/2025");
    EXPECT_EQ(choices.date(), QDate(2025, 4, 6));
    choices.dateText = QStringLiteral("  /  /    ");
    EXPECT_THROW(choices.date(), vkd::ConversionError);
}

}  // namespace
