/*
 * Checks that colorFromNumber turns a colour number into a QColor. Plain numbers carry the three
 * components in their low bytes, while numbers marked in the top byte pick a role of the
 * application's palette, which is why a QApplication has to exist first.
 */
#include "platform/ui/Colors.h"
#include "platform/ui/FormFixture.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(Colors, NumbersAreBlueGreenRedFromTheHighByteDown) {
    vkd::test::application();
    // 15262695 is 0xE8E3E7: red 0xE7 in the low byte, then green 0xE3 and blue 0xE8.
    const struct {
        qint64 number;
        QColor color;
    } cases[] = {
        {8421504, QColor(128, 128, 128)},
        {16777215, QColor(255, 255, 255)},
        {0, QColor(0, 0, 0)},
        {255, QColor(255, 0, 0)},
        {15262695, QColor(0xE7, 0xE3, 0xE8)},  // look-up column titles
        {15648449, QColor(0xC1, 0xC6, 0xEE)},  // the title last sorted
        {13828095, QColor(0xFF, 0xFF, 0xD2)},  // look-up grids
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(vkd::ui::colorFromNumber(c.number), c.color);
    }
}

TEST(Colors, SystemColoursComeFromThePalette) {
    vkd::test::application();
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(vkd::ui::colorFromNumber(qint64(0x8000000F)), palette.color(QPalette::Button));
    // Widened to 64 bits this number is negative, so the palette entry has to be found from its
    // low 32 bits.
    EXPECT_EQ(vkd::ui::colorFromNumber(qint32(0x80000005)), palette.color(QPalette::Base));  // as a signed number
    EXPECT_EQ(vkd::ui::colorFromNumber(qint64(0xFF00000D)), palette.color(QPalette::Highlight));
    EXPECT_FALSE(vkd::ui::colorFromNumber(0x1FFFFFFF).isValid());
}

}  // namespace
