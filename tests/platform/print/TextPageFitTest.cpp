/*
 * Checks the type size and orientation chosen for a text page from its widest line, its longest
 * page and the size asked for. The helper turns columns and lines into measures, and the test
 * works the width out again from the chosen size instead of trusting the result.
 */
#include "platform/print/TextPageFit.h"

#include <gtest/gtest.h>

using vkd::print::fitTextPage;
using vkd::print::TextPageNeeds;

namespace {

// An A4 sheet's printable area at 72 dpi, and a monospace type whose
// characters are 0.6 of its size wide and 1.13 of it high.
TextPageNeeds needs(int columns, int longestPage, double asked) {
    TextPageNeeds n;
    n.portraitArea = QSizeF(559, 806);
    // The width is measured at the asked size: 80 columns at 10 points give 480, within the 559 of
    // a portrait sheet.
    n.widestLine = columns * 0.6 * asked;
    n.lineHeight = 1.13 * asked;
    n.lineGap = 0.36;
    n.longestPage = longestPage;
    return n;
}

}  // namespace

TEST(TextPageFit, TheTypeAndTheOrientationThatKeepEveryLine) {
    struct Case {
        const char* name;
        int columns, lines;
        double asked;
        bool askedLandscape;
        bool landscape;
        double size;  // 0: below the asked size, checked by the width
    };
    // 128 columns at 10 points are 768 wide: over 559, within 806, so the sheet turns. Its 62
    // lines would then be about 723 high against 559, so the type shrinks too.
    const Case cases[] = {
        {"80 columns fit as asked", 80, 62, 10, false, false, 10},
        {"condensed 128 fit portrait", 128, 62, 7, false, false, 7},
                {"128 at 10 turn landscape, one page a sheet", 128, 62, 10, false, true, 0},
        {"138 condensed turn landscape at 7", 138, 62, 7, false, true, 7},
        {"one line per sheet still fits the width", 400, 1, 10, false, true, 0},
        {"a long page flows on, the width still holds", 128, 2000, 10, false, true, 10},
        {"asked landscape stays where the lines fit, long pages or not", 80, 62, 10, true, true, 10},
    };
    for (const auto& c : cases) {
        const TextPageNeeds n = needs(c.columns, c.lines, c.asked);
        const auto fit = fitTextPage(n, c.asked, c.askedLandscape);
        EXPECT_EQ(fit.landscape, c.landscape) << c.name;
        const double width = fit.landscape ? n.portraitArea.height() : n.portraitArea.width();
        EXPECT_LE(c.columns * 0.6 * fit.pointSize, width + 1e-6) << c.name;
        if (c.size > 0) EXPECT_DOUBLE_EQ(fit.pointSize, c.size) << c.name;
        else EXPECT_LT(fit.pointSize, c.asked) << c.name;
        // Pages of more than 62 lines may flow onto further sheets, so the height is checked just
        // where a shorter page was shrunk.
        if (c.lines <= 62 && fit.pointSize < c.asked) {
            const double height = fit.landscape ? n.portraitArea.width() : n.portraitArea.height();
            EXPECT_LE(c.lines * 1.13 * fit.pointSize + (c.lines - 1) * 0.36, height + 1e-6) << c.name;
        }
    }
}
