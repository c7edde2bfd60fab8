/*
 * Runs tables of typed texts through the two rules that turn them into cell texts, one for money
 * and one for dates. A rule answers with the normalised text, with an empty text for a blank cell,
 * or with no value when the typing is refused. Both tests hand their rule and table to
 * expectCases, which tells those three outcomes apart.
 */
#include "platform/grid/CellText.h"

#include <gtest/gtest.h>

using vkd::grid::dateCellText;
using vkd::grid::moneyCellText;

namespace {

struct Case {
    const char* typed;
    const char* cell;  // nullptr: refused
};

// The rule comes as a plain function pointer, so one loop serves both tables. A null cell expects
// a refusal, while an empty one expects an accepted blank.
void expectCases(std::optional<QString> (*rule)(const QString&), std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const std::optional<QString> got = rule(QString::fromUtf8(c.typed));
        if (c.cell) {
            // Ends this table at once on failure, since the next line would read a value that
            // isn't there.
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, QString::fromUtf8(c.cell)) << c.typed;
        } else {
            // The value is read only when the check fails, which is just when there is one.
            EXPECT_FALSE(got.has_value()) << c.typed << " -> " << got->toStdString();
        }
    }
}

TEST(CellTextTest, MoneyCellsHoldHashZeroPointZeroZero) {
    expectCases(moneyCellText, {
                                   {"12.5", "12.50"},
                                   {"12", "12.00"},
                                   {" 7.1 ", "7.10"},
                                   {"-3", "-3.00"},
                                   {"0", "0.00"},
                                   {".5", "0.50"},
                                   {"1,234.56", "1234.56"},  // a formatted cell read back
                                   {"1234567.891", "1234567.89"},
                                   {"0.125", "0.13"},  // half away from zero
                                   {"-0.125", "-0.13"},
                                   {"", ""},
                                   {"   ", ""},
                                   {"-", nullptr},
                                   {".", nullptr},
                                   {"1.2.3", nullptr},
                                   {"1-2", nullptr},
                                   {"12a", nullptr},
                               });
}

// Blanks beside a day or month are dropped and the number padded, so "5 /3 /2024" gives
// 05/03/2024, and a mask without digits counts as blank. The day must exist in its year: 29/02
// passes in 2024 but not in 2023.
TEST(CellTextTest, DateCellsHoldDdMmYyyy) {
    expectCases(dateCellText, {
                                  {"05/03/2024", "05/03/2024"},
                                  {"5 /3 /2024", "05/03/2024"},
                                  {"29/02/2024", "29/02/2024"},
                                  {"  /  /    ", ""},
                                  {"", ""},
                                  {"29/02/2023", nullptr},
                                  {"31/04/2024", nullptr},
                                  {"00/01/2024", nullptr},
                                  {"05/13/2024", nullptr},
                                  {"05/03/24  ", nullptr},  // the column asks for four digits
                                  {"05/03/    ", nullptr},
                                  {"  /03/2024", nullptr},
                                  {"05032024", nullptr},
                              });
}

}  // namespace
