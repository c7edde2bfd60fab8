/*
 * Checks how many lines a page takes and how lines are split into pages, at marker lines and where
 * a page is full. The tests work on plain numbers and strings, with no printer or font.
 */
#include "platform/print/TextPaginator.h"

#include <gtest/gtest.h>

using vkd::print::linesThatFit;
using vkd::print::paginate;

namespace {

QStringList numbered(int from, int to) {
    QStringList lines;
    for (int i = from; i <= to; ++i) lines << QStringLiteral("LINHA %1").arg(i);
    return lines;
}

}  // namespace

TEST(TextPaginator, LinesThatFitOnAPage) {
    struct Case { int page, height, gap, fit; };
    // The gap counts between lines and not after the last one: ten lines take 10 * 94 + 9 * 6 =
    // 994.
    const Case cases[] = {
        {1000, 94, 6, 10},  // the tenth line starts at 900 and ends at 994
        {993, 94, 6, 9},
        {994, 94, 6, 10},
        {50, 94, 6, 1},     // a page smaller than a line still takes one
        {0, 0, 0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(linesThatFit(c.page, c.height, c.gap), c.fit) << c.page << " " << c.height;
}

TEST(TextPaginator, BreaksAtMarkersAndWhenAPageIsFull) {
    const QString ff = QStringLiteral("\f");
    struct Case { const char* name; QStringList lines; int perPage; QList<QStringList> pages; };
    // A marker ends the page before it even when that page is blank, so a lone marker gives two
    // blank pages. After a full page it adds no blank one, and a file without lines still gives
    // one page.
    const Case cases[] = {
        {"empty file", {}, 56, {{}}},
        {"no marker, fits", numbered(1, 3), 56, {numbered(1, 3)}},
        {"marker", QStringList{"A", ff, "B"}, 56, {{"A"}, {"B"}}},
        {"marker is not printed", QStringList{ff}, 56, {{}, {}}},
        {"full page", numbered(1, 7), 3, {numbered(1, 3), numbered(4, 6), numbered(7, 7)}},
        {"marker right after a full page", numbered(1, 3) << ff << "X", 3, {numbered(1, 3), {"X"}}},
        {"a line is not the marker because it starts with it", QStringList{"\fA"}, 56, {{"\fA"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(paginate(c.lines, ff, c.perPage), c.pages) << c.name;
}

TEST(TextPaginator, NoLineIsLost) {
    const QStringList lines = numbered(1, 1000);
    QStringList printed;
    const auto pages = paginate(lines, QStringLiteral("\f"), 37);
    for (const auto& page : pages) {
        EXPECT_LE(page.size(), 37);
        printed << page;
    }
    EXPECT_EQ(printed, lines);
    // 27 full pages take 999 lines, which leaves one line for the 28th.
    EXPECT_EQ(pages.size(), 28);
}
