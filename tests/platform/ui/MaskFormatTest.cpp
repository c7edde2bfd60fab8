/*
 * Checks the translation of edit masks into Qt input masks and the line edit built on it.
 * MaskFormat splits a mask into pattern, literals flag and blank character; MaskedEdit uses these
 * to decide what is shown and what text() returns. The later tests type real keys, since the
 * cursor position and the refusal of characters show only there. Refused keys are counted as beeps
 * through the scripted message service.
 */
#include "platform/ui/MaskFormat.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/FormFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

using vkd::ui::MaskedEdit;
using vkd::ui::MaskFormat;

namespace {

struct MappingCase {
    const char* mask;
    const char* qt;
    // Taken from the second part of the mask: 1 keeps the literals in the text, 0 drops them.
    // Without that part they are kept, and the blank is an underscore.
    bool keepsLiterals;
    char blank;
    // Counts the positions on screen. Case marks, the leading ! and escapes take none, so >L<l<>c
    // has length 3.
    int length;
};

TEST(MaskFormat, MapsTheMaskSyntaxOntoQt) {
    // The digits 0 and 9 change places, because Qt's 9 demands a digit and its 0 leaves it
    // optional. An underscore in the pattern becomes a literal space, and x gets a backslash
    // because Qt would read it as a mask character.
    const MappingCase cases[] = {
        {"99/99/9999;1; ", "00/00/0000; ", true, ' ', 10},
        {">c-9999;1; ", ">x-0000; ", true, ' ', 6},
        {"999999;1; ", "000000; ", true, ' ', 6},
        {"99999-999;0; ", "00000-000; ", false, ' ', 9},
        {"000;0;_", "999;_", false, '_', 3},
        {"LlAaCc#", "AaNnXx#;_", true, '_', 7},
        {">L<l<>c", ">A<a!x;_", true, '_', 3},
        {"\\A\\9-_x", "\\A\\9- \\x;_", true, '_', 5},
        {"!99;1;*", "00;*", true, '*', 2},
        {"99\\;9", "00\\;0;_", true, '_', 4},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.mask);
        const MaskFormat f = MaskFormat::parse(QString::fromUtf8(c.mask));
        EXPECT_EQ(f.qtMask(), QString::fromUtf8(c.qt));
        EXPECT_EQ(f.keepsLiterals(), c.keepsLiterals);
        EXPECT_EQ(f.blank(), QChar(QLatin1Char(c.blank)));
        EXPECT_EQ(f.length(), c.length);
    }
    EXPECT_TRUE(MaskFormat::parse("").isEmpty());
}

struct TextCase {
    const char* mask;
    const char* typed;
    const char* text;
};

// With the literals kept, the text has the mask's full length: 1 typed into a date gives a digit,
// a space, and the slashes in their places. Without them, only what was typed comes back, with no
// trailing blanks. An unfilled position reads as a space even when the mask shows an underscore.
TEST(MaskedEdit, TextIsTheOriginalsWithBlanksInPlace) {
    vkd::test::application();
    const TextCase cases[] = {
        {"99/99/9999;1; ", "", "  /  /    "},
        {"99/99/9999;1; ", "0503", "05/03/    "},
        {"99/99/9999;1; ", "05032024", "05/03/2024"},
        {"99/99/9999;1; ", "1", "1 /  /    "},
        {">c-9999;1; ", "a", "A-    "},
        {">c-9999;1; ", "a12", "A-12  "},
        {"999999;1; ", "12", "12    "},
        {"99999-999;0; ", "", ""},
        {"99999-999;0; ", "12345", "12345"},
        {"99999-999;0; ", "123456", "123456"},
        {"99-99;1;_", "1", "1 -  "},
        {"999;0;_", "1", "1"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed);
        MaskedEdit edit(QString::fromUtf8(c.mask));
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.text));
    }
}

TEST(MaskedEdit, SetTextTakesTheTextWithOrWithoutLiterals) {
    vkd::test::application();
    MaskedEdit date("99/99/9999;1; ");
    // The gap after the 5 must survive: closing it up would shift the digits that follow into the
    // wrong positions.
    date.setText("5 /03/2024");
    EXPECT_EQ(date.text(), "5 /03/2024");
    date.clear();
    EXPECT_EQ(date.text(), "  /  /    ");

    MaskedEdit cep("99999-999;0; ");
    cep.setText("30140071");
    EXPECT_EQ(cep.displayText(), "30140-071");
    EXPECT_EQ(cep.text(), "30140071");

    MaskedEdit underscored("99-99;1;_");
    // Spaces go in as unfilled positions. They are shown as the mask's underscore and come back
    // from text() as spaces.
    underscored.setText("1 -2 ");
    EXPECT_EQ(underscored.displayText(), "1_-2_");
    EXPECT_EQ(underscored.text(), "1 -2 ");

    // With no mask the field behaves as a plain line edit.
    MaskedEdit plain;
    plain.setText("livre");
    EXPECT_EQ(plain.text(), "livre");
}

// However the field gets the focus, what is typed goes in from the first
// position not typed yet.
TEST(MaskedEdit, TypingStartsAtTheFirstFreePositionHoweverTheFieldGetsTheFocus) {
    vkd::test::ScriptedMessages messages;
    vkd::test::TestForm form;
    QLineEdit* before = form.addLine();
    auto* code = form.add(new MaskedEdit(">c-9999;1; "));
    ASSERT_TRUE(form.showActive(before));
    // Clicks at a share of the width, so 0.5 and 0.95 land behind the first free position and the
    // cursor has to be brought back to it.
    const auto clickAt = [code](double share) {
        QTest::mouseClick(code, Qt::LeftButton, {}, QPoint(int(code->width() * share), code->height() / 2));
    };
    const struct {
        const char* how;
        const char* shown;  // the field's text before the focus comes
        std::function<void()> focus;
        const char* typed;
        const char* text;
    } cases[] = {
        {"the program's setFocus", "", [code] { code->setFocus(); }, "a1", "A-1   "},
        {"Tab", "", [before] { QTest::keyClick(before, Qt::Key_Tab); }, "a1", "A-1   "},
        {"Enter", "", [before] { QTest::keyClick(before, Qt::Key_Return); }, "a1", "A-1   "},
        {"a click after the dash", "", [&] { clickAt(0.5); }, "a1", "A-1   "},
        {"a click at the end", "", [&] { clickAt(0.95); }, "a1", "A-1   "},
        {"a click behind a half-typed code", "B-12", [&] { clickAt(0.95); }, "3", "B-123 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Takes the focus away first, so that each case really brings it in. The text is set while
        // the field is not focused, and the cursor must be placed by the arrival of the focus.
        before->setFocus();
        code->setText(QString::fromLatin1(c.shown));
        c.focus();
        ASSERT_EQ(QApplication::focusWidget(), code);
        QTest::keyClicks(code, QString::fromLatin1(c.typed));
        EXPECT_EQ(code->text(), QString::fromLatin1(c.text));
    }
    // A key typed at a wrong position would be refused with a beep, so zero also shows that the
    // characters went in at the first try.
    EXPECT_EQ(messages.beeps(), 0);

    // A field the program empties while the user is in it (Alt+L on a form).
    code->setText("C-0001");
    // The field keeps the focus here, so no focus event places the cursor: emptying the text has
    // to bring it back to the start.
    code->setText(QString());
    QTest::keyClicks(code, "d2");
    EXPECT_EQ(code->text(), "D-2   ");

    // What the user typed stays where it went: a blank for the letter, then
    // the digits after it.
    code->setText(QString());
    QTest::keyClicks(code, " 12");
    EXPECT_EQ(code->text(), " -12  ");
}

TEST(MaskedEdit, ACharacterTheMaskCannotTakeBeepsAndChangesNothing) {
    vkd::test::ScriptedMessages messages;
    vkd::test::TestForm form;
    auto* code = form.add(new MaskedEdit(">c-9999;1; "));
    auto* cep = form.add(new MaskedEdit("99999-999;0; "));
    ASSERT_TRUE(form.showActive(code));
    QTest::keyClicks(code, "a1x");  // a letter where a digit goes
    EXPECT_EQ(code->text(), "A-1   ");
    EXPECT_EQ(messages.beeps(), 1);
    // 2, 3 and 4 fill the last positions, and the 5 finds none left and beeps once.
    QTest::keyClicks(code, "2345");  // one more than the mask holds
    EXPECT_EQ(code->text(), "A-1234");
    EXPECT_EQ(messages.beeps(), 2);

    cep->setFocus();
    // The refused letter must not use up a position, so the 0 follows the 3 directly.
    QTest::keyClicks(cep, "3a0");
    EXPECT_EQ(cep->text(), "30");
    EXPECT_EQ(messages.beeps(), 3);
    cep->setText("30140071");
    cep->selectAll();
    // Typing over a selection normally deletes it first. The check on the character has to come
    // before that, or the refused x would empty the field.
    QTest::keyClicks(cep, "x");  // over the whole text: the refusal keeps it
    EXPECT_EQ(cep->text(), "30140071");
    EXPECT_EQ(messages.beeps(), 4);
}

}  // namespace
