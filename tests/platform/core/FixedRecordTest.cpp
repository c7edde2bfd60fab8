// Fixed-width records: every field at its width, whatever its text.

#include "platform/core/FixedRecord.h"
#include "platform/core/TextFile.h"

#include <gtest/gtest.h>
#include <functional>

namespace vkd {
namespace {

struct Case {
    const char* name;
    std::function<void(FixedRecord&)> build;
    QString expected;
};

TEST(FixedRecord, EachFieldTakesExactlyItsWidth) {
    const Case cases[] = {
        {"short text is blank-filled", [](FixedRecord& r) { r.text(u"AB", 5); }, "AB   "},
        {"long text is cut", [](FixedRecord& r) { r.text(u"ABCDEFG", 5); }, "ABCDE"},
        {"accents count one byte each", [](FixedRecord& r) { r.text(u"AÇÃO", 6); }, "AÇÃO  "},
        {"outside Latin-1 is one ?", [](FixedRecord& r) { r.text(QString::fromUtf8("A€\U0001F600B"), 5); }, "A??B "},
        {"number zero-filled", [](FixedRecord& r) { r.number(98750, 15); }, "000000000098750"},
        {"number exactly wide", [](FixedRecord& r) { r.number(12345, 5); }, "12345"},
        {"zero", [](FixedRecord& r) { r.number(0, 3); }, "000"},
        {"code zero-filled", [](FixedRecord& r) { r.zeroFilled(u"7720", 5); }, "07720"},
        {"code cut to its first", [](FixedRecord& r) { r.zeroFilled(u"123456789", 8); }, "12345678"},
        {"blanks and constant", [](FixedRecord& r) { r.constant(u"341").blanks(2); }, "341  "},
    };
    for (const Case& c : cases) {
        // The record's length comes from the expected text, so finish() also confirms that the
        // fields fill it exactly.
        FixedRecord r(static_cast<int>(c.expected.size()));
        c.build(r);
        EXPECT_EQ(r.finish(), c.expected) << c.name;
        // One byte for each character: AÇÃO in a width of 6 must encode to 6 bytes, accents
        // included.
        EXPECT_EQ(encodeText(r.finish()).size(), c.expected.size()) << c.name;
    }
}

TEST(FixedRecord, RefusesWhatWouldChangeAValueOrTheLength) {
    // Text may be cut, but a number may not: five places would lose a digit of 123456, and they
    // have none for a sign.
    EXPECT_THROW(FixedRecord(5).number(123456, 5), FixedRecordError);
    EXPECT_THROW(FixedRecord(5).number(-1, 5), FixedRecordError);
    FixedRecord shortRecord(10);
    shortRecord.text(u"ABC", 9);
    EXPECT_THROW(shortRecord.finish(), FixedRecordError);
    FixedRecord longRecord(2);
    // Three characters go into a record of two without complaint; the length is only checked by
    // finish().
    longRecord.constant(u"ABC");
    EXPECT_THROW(longRecord.finish(), FixedRecordError);
}

}  // namespace
}  // namespace vkd
