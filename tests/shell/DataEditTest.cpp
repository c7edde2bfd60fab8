/*
 * Checks the date field in two layers. The first test calls normalisedText directly with a given
 * day, covering completion, the century rule and refusal. The others type or click into a real
 * field and leave it with Tab, to see which text the exit handler receives and where the focus
 * ends; those that depend on the current day fix the clock first. The field's tag decides what an
 * empty date becomes: today for 0, still empty for the other values tried.
 */
#include "shell/Data.h"
#include "platform/ui/FormFixture.h"
#include "support/FixedNow.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using vkd::test::ExitSpy;
using vkd::test::TestForm;

namespace {

TEST(TDataEdit, NormalisedTextCompletesPivotsAndRefusesIncoherentDates) {
    const QDate today(2024, 7, 15);
    // Texts have the mask's ten characters, blanks included. Two-digit years up to 50 fall in the
    // 2000s and from 51 in the 1900s. Missing parts come from today only at the end: a day alone
    // takes month and year, so 05 becomes 05/07/2024, but a gap before a filled part is refused.
    // So is 29/02/23, since 2023 is no leap year.
    const struct {
        const char* text;
        int tag;
        const char* result;  // nullptr: incoherent
    } cases[] = {
        {"01/05/24  ", 1, "01/05/2024"},
        {"01/05/75  ", 1, "01/05/1975"},
        {"01/05/50  ", 1, "01/05/2050"},
        {"01/05/51  ", 1, "01/05/1951"},
        {"01/05/00  ", 1, "01/05/2000"},
        {"01/05/99  ", 1, "01/05/1999"},
        {"01/05/2024", 1, "01/05/2024"},
        {"05/03/    ", 1, "05/03/2024"},
        {"05/  /    ", 1, "05/07/2024"},
        {"5 /  /    ", 1, "05/07/2024"},
        {"5 /3 /2024", 1, "05/03/2024"},
        {"29/02/2024", 1, "29/02/2024"},
        {"  /  /    ", 0, "15/07/2024"},
        {"  /  /    ", 1, "  /  /    "},
        {"  /  /    ", -1, "  /  /    "},
        {"31/02/2024", 0, nullptr},
        {"29/02/23  ", 1, nullptr},
        {"32/01/2024", 1, nullptr},
        {"00/01/2024", 1, nullptr},
        {"01/13/2024", 1, nullptr},
        {"01/05/2   ", 1, nullptr},  // one-digit year
        {"01/05/202 ", 1, nullptr},  // three-digit year
        {"01/05/ 202", 1, nullptr},
        {"01/05/0024", 1, nullptr},
        {"01/05/2 24", 1, nullptr},
        {"  /05/2024", 1, nullptr},
        {"  /05/    ", 1, nullptr},
        {"05/  /2024", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' tag " + std::to_string(c.tag));
        // The day is passed in, so this test needs neither a fixed clock nor a form.
        const std::optional<QString> r = TDataEdit::normalisedText(QString::fromUtf8(c.text), c.tag, today);
        if (c.result) {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(*r, QString::fromUtf8(c.result));
        } else {
            // The message is evaluated only when the expectation fails, which is when r does hold
            // a value.
            EXPECT_FALSE(r.has_value()) << r->toStdString();
        }
    }
}

struct Fixture {
    vkd::test::ScriptedMessages messages;
    TestForm form;
    TDataEdit* field = form.add(new TDataEdit);
    QLineEdit* after = form.addLine();
    ExitSpy spy;

    explicit Fixture(int tag) {
        // The tag is set before the form is shown, so it is in place for the first exit.
        field->setTag(tag);
        spy.watch(field);
    }
    // False means that the form could not be made active and nothing was typed; callers assert on
    // it, since keys sent to an inactive form would prove nothing.
    bool typeAndLeave(const QString& digits) {
        if (!form.showActive(field)) return false;
        QTest::keyClicks(field, digits);
        QTest::keyClick(field, Qt::Key_Tab);
        return true;
    }
};

// The day the field completes dates from; the year differs from every
// typed one.
const QDateTime kNow(QDate(2031, 12, 31), QTime(23, 59, 59));

TEST(TDataEdit, LeavingAFullOrPartDateGivesTheExitTheCompletedText) {
    vkd::test::application();
    // Must live for the whole test, as the date is completed at the moment the field is left. A
    // two-digit year does not use the clock: 24 gives 2024 although the fixed year is 2031, while
    // 0503 has no year and gets 2031.
    const vkd::test::FixedNow clock(kNow);
    const struct {
        const char* typed;
        QString seen;
    } cases[] = {
        {"010524", "01/05/2024"},
        {"010575", "01/05/1975"},
        {"0503", "05/03/2031"},
        {"ab0105x2024", "01/05/2024"},  // only digits are taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Fixture f(1);
        ASSERT_TRUE(f.typeAndLeave(c.typed));
        EXPECT_EQ(QApplication::focusWidget(), f.after);
        EXPECT_EQ(f.spy.seen, QStringList{c.seen});
        EXPECT_TRUE(f.messages.texts().isEmpty());
    }
}

TEST(TDataEdit, AnEmptyFieldGetsTodayWithTagZeroAndStaysEmptyOtherwise) {
    vkd::test::application();
    const vkd::test::FixedNow clock(kNow);
    {
        // The blocks end the first form before the second is made, so the two do not compete for
        // the focus.
        Fixture f(0);
        ASSERT_TRUE(f.typeAndLeave(""));
        EXPECT_EQ(f.spy.seen, QStringList{"31/12/2031"});
    }
    {
        Fixture f(1);
        EXPECT_EQ(f.field->text(), "  /  /    ");
        ASSERT_TRUE(f.typeAndLeave(""));
        EXPECT_EQ(f.spy.seen, QStringList{"  /  /    "});
        EXPECT_EQ(QApplication::focusWidget(), f.after);
    }
}

TEST(TDataEdit, AnIncoherentDateIsEmptiedKeepsTheFocusAndRunsNoExit) {
    vkd::test::application();
    // Digits fill the mask from the left: 31022024 is a day that does not exist, 01052 leaves a
    // one-digit year and 0105202 a three-digit one.
    for (const char* typed : {"31022024", "01052", "0105202"}) {
        SCOPED_TRACE(typed);
        // Tag 0 on purpose: a refused date is left empty and is not replaced by today, as a field
        // left blank would be.
        Fixture f(0);
        ASSERT_TRUE(f.typeAndLeave(typed));
        EXPECT_EQ(f.messages.texts(), QStringList{"Data informada, incoerente..."});
        EXPECT_EQ(f.messages.beeps(), 1);
        EXPECT_EQ(f.field->text(), "  /  /    ");
        EXPECT_EQ(QApplication::focusWidget(), f.field);
        EXPECT_TRUE(f.spy.seen.isEmpty());

        // Still the current field: a good date now leaves it normally.
        QTest::keyClicks(f.field, "01052024");
        QTest::keyClick(f.field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.after);
        EXPECT_EQ(f.spy.seen, QStringList{"01/05/2024"});
    }
}

// A click into a filled date leaves the cursor where it fell; a whole date
// typed then replaces the old one instead of overwriting it from the
// middle, while a digit or two still correct the part clicked.
TEST(TDataEdit, AWholeDateTypedReplacesTheFieldWhereverTheClickPutTheCursor) {
    vkd::test::application();
    const vkd::test::FixedNow clock(kNow);
    // The first three rows type all eight digits from different click points and give the same
    // date. In the last one, two digits typed at the left edge change only the day, from 16 to 17,
    // and keep 12/2026.
    const struct {
        double at;  // where the click falls, as a share of the field's width
        const char* typed;
        QString seen;
    } cases[] = {
        {0.45, "01122026", "01/12/2026"},
        {0.85, "01122026", "01/12/2026"},
        {0.02, "01122026", "01/12/2026"},
        {0.02, "17", "17/12/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " at " + std::to_string(c.at));
        Fixture f(1);
        f.field->setText("16/12/2026");
        // The focus is put on the other line first, so that it is the click which brings it to the
        // date field and places the cursor.
        ASSERT_TRUE(f.form.showActive(f.after));
        f.spy.seen.clear();  // the field had the focus first, on showing
        QTest::mouseClick(f.field, Qt::LeftButton, {}, QPoint(int(f.field->width() * c.at), f.field->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), f.field);
        QTest::keyClicks(f.field, QString::fromLatin1(c.typed));
        QTest::keyClick(f.field, Qt::Key_Tab);
        EXPECT_EQ(f.spy.seen, QStringList{c.seen});
        // No beep means that the old date half overwritten by the new one was not judged on the
        // way.
        EXPECT_EQ(f.messages.beeps(), 0);
    }
}

}  // namespace
