/*
 * Types or pastes amounts into a currency field on a small form, leaves it with Tab and checks the
 * text and value that the form's exit handler finds. While the user types, the field holds raw
 * text; on leaving, it either takes the new amount and formats it or goes back to the previous
 * one. The spy records only exits that really ran, so an empty list means that the field refused
 * to be left.
 */
#include "shell/CurrencyEdit.h"
#include "platform/ui/FormFixture.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using vkd::Money;
using vkd::test::ExitSpy;
using vkd::test::TestForm;

namespace {

struct Fixture {
    vkd::test::ScriptedMessages messages;
    TestForm form;
    // Added before the plain line, which makes that line the next stop for Tab.
    TCurrencyEdit* field = form.add(new TCurrencyEdit);
    QLineEdit* after = form.addLine();
    ExitSpy spy;

    Fixture() {
        // Records text and value together, because the text is rounded for display while the value
        // keeps four decimals.
        spy.watchWith(field, [this] { return field->text() + " = " + field->Value().toPlainString(); });
    }
};

TEST(TCurrencyEdit, LeavingReadsTheAmountExactlyOrBeepsAndShowsThePreviousOne) {
    vkd::test::application();
    // A typed comma becomes a point, so 1234,5 reads as 1234.5, but 1.234,5 ends up with two
    // points, is no number and brings back 10.00 with a beep. In the longest amount .3456 is shown
    // as .35 and kept in full.
    const struct {
        const char* typed;   // typed over the selected text
        const char* pasted;  // or put there as a paste would
        const char* whileTyped;
        const char* seen;
        int beeps;
    } cases[] = {
        {"1234,5", nullptr, "1234.5", "1,234.50 = 1234.5000", 0},
        {"1.234,5", nullptr, "1.234.5", "10.00 = 10.0000", 1},
        {"", nullptr, "", "10.00 = 10.0000", 1},
        {"-1234.5", nullptr, "-1234.5", "(1,234.50) = -1234.5000", 0},
        {"0,1", nullptr, "0.1", "0.10 = 0.1000", 0},
        {"123456789012.3456", nullptr, "123456789012.3456", "123,456,789,012.35 = 123456789012.3456", 0},
        {"12a(b)3", nullptr, "123", "123.00 = 123.0000", 0},  // refused characters
        {".", nullptr, ".", "10.00 = 10.0000", 1},
        {nullptr, "(1,234.50)", "(1,234.50)", "(1,234.50) = -1234.5000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : c.pasted);
        Fixture f;
        EXPECT_EQ(f.field->text(), "0.00");
        f.field->setValue(Money::fromWhole(10));
        ASSERT_TRUE(f.form.showActive(f.field));
        EXPECT_EQ(f.field->selectedText(), "10.00");
        if (c.typed) {
            // Getting the focus selected the whole text, so one Backspace empties the field.
            QTest::keyClick(f.field, Qt::Key_Backspace);
            QTest::keyClicks(f.field, c.typed);
        } else {
            // setText goes round the key filter, which drops typed parentheses. Pasted ones
            // therefore arrive, and are read as a minus sign.
            f.field->setText(c.pasted);
        }
        EXPECT_EQ(f.field->text(), QString::fromUtf8(c.whileTyped));
        QTest::keyClick(f.field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.after);
        EXPECT_EQ(f.spy.seen, QStringList{c.seen});
        EXPECT_EQ(f.messages.beeps(), c.beeps);
    }
}

TEST(TCurrencyEdit, SettingTheSameValueLeavesATypedText) {
    vkd::test::application();
    Fixture f;
    f.field->setValue(Money::fromWhole(5));
    f.field->selectAll();
    QTest::keyClicks(f.field, "7,25");
    // The field's value is still 5, since it was not left after typing. Setting 5 again changes
    // nothing and must not wipe out the 7.25 in progress; setting 6 does replace it.
    f.field->setValue(Money::fromWhole(5));
    EXPECT_EQ(f.field->text(), "7.25");
    f.field->setValue(Money::fromWhole(6));
    EXPECT_EQ(f.field->text(), "6.00");
    f.field->setDisplayFormat("#0.0");
    EXPECT_EQ(f.field->text(), "6.0");
    // This format shows a plain minus, where the default one puts negatives in parentheses.
    f.field->setValue(-Money::fromWhole(6));
    EXPECT_EQ(f.field->text(), "-6.0");
}

// More than every server's money column holds: said at once, in
// Portuguese; the field keeps its previous value and the focus, and the
// form's exit handler does not run.
TEST(TCurrencyEdit, AnAmountBeyondWhatTheDatabaseStoresIsRefusedAsItIsLeft) {
    vkd::test::application();
    // The first is one cent above the limit and the second its negative. The third has twenty
    // digits, more than a 64-bit integer can hold, and must be refused rather than wrap round to a
    // smaller amount.
    for (const char* typed : {"100000000000000", "-100000000000000", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        Fixture f;
        f.field->setValue(Money::fromWhole(10));
        ASSERT_TRUE(f.form.showActive(f.field));
        QTest::keyClick(f.field, Qt::Key_Backspace);
        QTest::keyClicks(f.field, typed);
        QTest::keyClick(f.field, Qt::Key_Tab);
        ASSERT_EQ(f.messages.texts().size(), 1);
        EXPECT_TRUE(f.messages.last().contains("acima do limite de 99,999,999,999,999.99")) << f.messages.last().toStdString();
        EXPECT_EQ(f.field->Value(), Money::fromWhole(10));
        EXPECT_EQ(f.field->text(), "10.00");
        EXPECT_EQ(QApplication::focusWidget(), f.field);
        EXPECT_TRUE(f.spy.seen.isEmpty());
    }
}

}  // namespace
