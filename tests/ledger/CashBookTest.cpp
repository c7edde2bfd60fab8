/*
 * Checks that the next movement number is one more than the greatest whole number among the
 * documents, as twenty digits, starting at 1 when none qualifies.
 */
#include "ledger/CashBook.h"

#include <gtest/gtest.h>

namespace {

TEST(CashBook, TheNextNumberFollowsTheGreatestWholeNumber) {
    struct Case {
        QStringList documents;
        const char* next;
    };
    // Numbers compare by value, not as text: " 7 ", "10" and "9" give 11. The twenty-digit case is
    // too large for a 64-bit integer.
    for (const Case& c : {Case{{}, "00000000000000000001"},
                          Case{{"ABC"}, "00000000000000000001"},
                          Case{{"00000000000000000001", "ABC", "Z9"}, "00000000000000000002"},
                          Case{{" 7 ", "10", "9"}, "00000000000000000011"},
                          Case{{"12A", "-5", "3.5", ""}, "00000000000000000001"},
                          Case{{"99999999999999999998"}, "99999999999999999999"},
                          Case{{"00000000000000000099", "100"}, "00000000000000000101"}}) {
        EXPECT_EQ(vkd::ledger::nextMovementNumber(c.documents), QString::fromLatin1(c.next))
            << c.documents.join(',').toStdString();
    }
}

}  // namespace
