/*
 * Checks what TTextEdit does as the focus comes and goes: entering selects its text and makes it
 * bold, and leaving fills it with zeros. The Fixture sets the field between two plain line edits,
 * so Tab has somewhere to come from and to go, and its ExitSpy notes the text seen on exit.
 */
#include "shell/CharEdit.h"
#include "platform/ui/FormFixture.h"

#include <gtest/gtest.h>

using vkd::test::ExitSpy;
using vkd::test::TestForm;

namespace {

struct Fixture {
    TestForm form;
    QLineEdit* before = form.addLine();
    TTextEdit* field = form.add(new TTextEdit);
    QLineEdit* after = form.addLine();
    ExitSpy spy;

    Fixture(int tag, int maxLength) {
        field->setTag(tag);
        field->setMaxLength(maxLength);
        spy.watch(field);
    }
    // Types into the field, then leaves it with Tab.
    QString typeAndLeave(const QString& typed) {
        // The texts in angle brackets match no expected value, so a failure tells a focus problem
        // from a wrong fill.
        if (!form.showActive(field)) return "<not active>";
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Tab);
        return QApplication::focusWidget() == after ? field->text() : "<focus kept>";
    }
};

TEST(TTextEdit, LeavingFillsWithZerosAsTheTagSays) {
    vkd::test::application();
    // Tags 0 and 1 fill on the left and -1 on the right, up to MaxLength: 123 becomes 000123 or
    // 123000. Empty text stays empty, and a MaxLength of 0 fills nothing.
    const struct {
        int tag;
        int maxLength;
        const char* typed;
        const char* text;
    } cases[] = {
        {0, 6, "123", "000123"},
        {-1, 6, "123", "123000"},
        {1, 6, "ab1", "000ab1"},
        {1, 6, " 12 ", "000012"},
        {0, 6, "", ""},
        {-1, 6, "", ""},
        {0, 6, "123456", "123456"},
        {0, 0, "123", "123"},
        {0, 3, "12345", "123"},  // MaxLength also limits typing
        {0, 6, "1a2b", "000012"},  // letters refused with Tag 0
        {0, 6, "1 2", "000012"},
        {1, 4, "A", "000A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tag ") + std::to_string(c.tag) + " typed '" + c.typed + "'");
        Fixture f(c.tag, c.maxLength);
        EXPECT_EQ(f.typeAndLeave(QString::fromUtf8(c.typed)), QString::fromUtf8(c.text));
        EXPECT_EQ(f.spy.seen, QStringList{QString::fromUtf8(c.text)});  // the exit sees the filled text
    }
}

TEST(TTextEdit, BoldWhileCurrentAndAllSelectedOnEntry) {
    vkd::test::application();
    Fixture f(0, 3);
    f.field->setText("7");
    ASSERT_TRUE(f.form.showActive(f.before));
    QTest::keyClick(f.before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.field);
    EXPECT_TRUE(f.field->font().bold());
    EXPECT_EQ(f.field->selectedText(), "7");
    // The 7 is selected, so typing replaces it; Return then leaves the field as Tab does, and 12
    // becomes 012.
    QTest::keyClicks(f.field, "12");
    EXPECT_EQ(f.field->text(), "12");
    QTest::keyClick(f.field, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.after);
    EXPECT_FALSE(f.field->font().bold());
    EXPECT_EQ(f.spy.seen, QStringList{"012"});
}

}  // namespace
