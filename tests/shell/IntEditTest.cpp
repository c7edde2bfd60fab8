/*
 * Drives an integer field in a small form and checks its text and value. Cases type a text or
 * place one directly, leave with Tab, then compare what the spy recorded and how many beeps came.
 * A second test sets values from code while typed text is pending.
 */
#include "shell/Inteiro.h"
#include "platform/ui/FormFixture.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using vkd::test::ExitSpy;
using vkd::test::TestForm;

namespace {

struct Fixture {
    vkd::test::ScriptedMessages messages;
    TestForm form;
    TIntEdit* field = form.add(new TIntEdit);
    QLineEdit* after = form.addLine();
    ExitSpy spy;

    Fixture() {
        // Text and value are joined when the exit is reported, so one comparison covers both at
        // that moment: 007 must give "7 = 7".
        spy.watchWith(field, [this] { return field->text() + " = " + QString::number(field->Value()); });
    }
    void leave() {
        QTest::keyClick(field, Qt::Key_Tab);
    }
};

TEST(TIntEdit, LeavingReadsTheValueOrBeepsAndKeepsThePreviousOne) {
    vkd::test::application();
    const struct {
        const char* typed;   // typed over the selected text
        const char* pasted;  // or put there as a paste would
        const char* seen;
        int beeps;
    } cases[] = {
        {"123", nullptr, "123 = 123", 0},
        {"-45", nullptr, "-45 = -45", 0},
        {"007", nullptr, "7 = 7", 0},
        {"1a2", nullptr, "12 = 12", 0},  // letters refused
        {"", nullptr, "5 = 5", 1},         // emptied
        {"--5", nullptr, "5 = 5", 1},
        {"99999999999", nullptr, "5 = 5", 1},
        {nullptr, "1.5", "5 = 5", 1},
        {nullptr, "R$ 42", "42 = 42", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : c.pasted);
        Fixture f;
        EXPECT_EQ(f.field->text(), "0");
        // 5 is what a refused text falls back to. It differs from the initial 0, so a reset to
        // zero cannot pass for a restore.
        f.field->setValue(5);
        ASSERT_TRUE(f.form.showActive(f.field));
        if (c.typed) {
            QTest::keyClick(f.field, Qt::Key_Backspace);
            QTest::keyClicks(f.field, c.typed);
        } else {
            f.field->setText(c.pasted);
        }
        f.leave();
        EXPECT_EQ(f.spy.seen, QStringList{c.seen});
        EXPECT_EQ(f.messages.beeps(), c.beeps);
    }
}

TEST(TIntEdit, SettingTheSameValueLeavesATypedText) {
    vkd::test::application();
    Fixture f;
    f.field->setValue(3);
    // The field is not left, so its value is still 3 while it shows 39; setting 3 is then no
    // change, but 4 is.
    QTest::keyClicks(f.field, "9");
    f.field->setValue(3);
    EXPECT_EQ(f.field->text(), "39");
    f.field->setValue(4);
    EXPECT_EQ(f.field->text(), "4");
    f.field->setDisplayFormat("#,##0");
    EXPECT_EQ(f.field->DisplayFormat(), "#,##0");
    EXPECT_EQ(f.field->text(), "4");  // the text is always the plain integer
}

}  // namespace
