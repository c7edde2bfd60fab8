/*
 * Checks a decimal amount held as a signed 64-bit count of ten-thousandths, from text to units and
 * back. Literals enter through parse, which answers bad text with an empty optional, or through
 * parseOrThrow. Results are compared as unit counts or exact text, with no tolerance. The cases
 * expect ties to round away from zero, and a result too large for 64 bits to throw.
 */
#include "platform/core/Money.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

using vkd::Money;

TEST(Money, ParsesExactly) {
    struct Case { const char* text; int64_t units; };
    // Units are the value times 10000, so 1,234.5 gives 12345000. The last case is the largest
    // 64-bit value.
    const Case cases[] = {
        {"123456789012.3456", 1234567890123456LL},
        {"-0.0001", -1},
        {"1,234.5", 12345000},
        {" 7 ", 70000},
        {"0.00005", 1},      // half away from zero beyond four decimals
        {"-0.00005", -1},
        {"0.00004", 0},
        {"922337203685477.5807", 9223372036854775807LL},
    };
    for (const auto& c : cases) {
        auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->units(), c.units) << c.text;
    }
    // A comma is refused at either end of the number or beside the point. 922337203685477.5808 is
    // one unit past the largest value, so the range check has to count the decimals too.
    for (const char* bad : {"", "-", "1.2.3", "abc", ",1", "1,", "1.,2", "1e5",
                            "922337203685477.5808", "922337203685477.9999", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, FormatsDelphiPatterns) {
    struct Case { const char* value; const char* pattern; const char* out; };
    // -0.004 rounds to zero and loses its sign. A second section after the semicolon takes over
    // for negatives and supplies its own marks instead of the minus, which otherwise goes before
    // leading literal text.
    const Case cases[] = {
        {"1234.5", "#,##0.00", "1,234.50"},
        {"-1234.5", "#,##0.00", "-1,234.50"},
        {"0", "#,##0.00", "0.00"},
        {"1234567.891", "#,##0.00", "1,234,567.89"},
        {"0.005", "#0.00", "0.01"},
        {"-0.004", "#0.00", "0.00"},
        {"12.25", "#0.0", "12.3"},
        {"-1234.5", ",0.00;(,0.00)", "(1,234.50)"},
        {"1234.5", ",0.00;(,0.00)", "1,234.50"},
        {"5", "0", "5"},
        {"7", "00000", "00007"},
        {"1234.5", "#,000,000.0", "001,234.5"},
        {"1234.5", "#,##0.##", "1,234.5"},
        {"0.5", "#.00", ".50"},
        {"-12", "R$ #,##0.00 C", "-R$ 12.00 C"},
        {"-922337203685477.5807", "#,##0.0000", "-922,337,203,685,477.5807"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::parseOrThrow(QString::fromLatin1(c.value)).format(QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.out)) << c.value << " " << c.pattern;
}

TEST(Money, ArithmeticIsExact) {
    Money sum;
    // 93 times 100000000000 less 93 times 0.0001 is 9300000000000 - 0.0093, hence the .9907.
    for (int i = 0; i < 93; ++i) sum += Money::parseOrThrow(u"99999999999.9999");
    EXPECT_EQ(sum.toPlainString(), QStringLiteral("9299999999999.9907"));
    EXPECT_EQ(Money::parseOrThrow(u"-2.5").rounded(0).toPlainString(0), QStringLiteral("-3"));
    // In units, 1000000 times 125 has to be divided by 10000 once to give 12500.
    EXPECT_EQ(Money::parseOrThrow(u"100").times(Money::parseOrThrow(u"0.0125")).toPlainString(), QStringLiteral("1.2500"));
    EXPECT_EQ(Money::parseOrThrow(u"10").dividedBy(3).toPlainString(), QStringLiteral("3.3333"));
}

TEST(Money, PlainTextAtEachNumberOfDecimals) {
    struct Case {
        const char16_t* value;
        int decimals;
        const char* text;
    };
    // Decimals are held to 0 through 4: asking for 9 shows four, and -1 shows none.
    const Case cases[] = {{u"0", 4, "0.0000"},     {u"0.0001", 4, "0.0001"}, {u"-0.004", 2, "0.00"},
                          {u"-0.005", 2, "-0.01"}, {u"12.5", 0, "13"},       {u"-7", 1, "-7.0"},
                          {u"1234.5678", 9, "1234.5678"}, {u"3", -1, "3"}};
    for (const Case& c : cases)
        EXPECT_EQ(Money::parseOrThrow(c.value).toPlainString(c.decimals), QString::fromLatin1(c.text))
            << QString::fromUtf16(c.value).toStdString() << " / " << c.decimals;
}

TEST(Money, ResultsBeyondTheRangeAreRefusedNotWrapped) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const Money top = Money::fromUnits(kMax);
    const Money bottom = Money::fromUnits(-kMax);

    // Rounding away from zero steps past the limit.
    EXPECT_THROW(Money::parseOrThrow(u"922337203685477.5").rounded(0), std::out_of_range);
    EXPECT_THROW(bottom.rounded(0), std::out_of_range);
    // .5807 would become .5810, three units past the limit.
    EXPECT_THROW(top.rounded(3), std::out_of_range);
    EXPECT_EQ(Money::parseOrThrow(u"922337203685477.4999").rounded(0).toPlainString(), "922337203685477.0000");
    EXPECT_EQ(Money::parseOrThrow(u"-922337203685477.5749").rounded(2).toPlainString(), "-922337203685477.5700");

    // The most negative divisor has no magnitude in 64 bits; the quotient
    // still fits.
    EXPECT_EQ(top.dividedBy(kMin), Money::fromUnits(-1));
    // (2^62 - 1) / 2^63 is just under a half, so it rounds to zero; the quotient above is just
    // under one and rounds to -1.
    EXPECT_EQ(Money::fromUnits(kMax / 2).dividedBy(kMin), Money());
    EXPECT_EQ(bottom.dividedBy(-1), top);
    EXPECT_THROW(Money::fromUnits(kMin).dividedBy(-1), std::out_of_range);

    EXPECT_THROW(top.times(Money::fromWhole(2)), std::out_of_range);
    EXPECT_THROW(bottom.times(Money::parseOrThrow(u"1.0001")), std::out_of_range);
    EXPECT_EQ(top.times(Money::fromWhole(-1)), bottom);

    // Formatting takes every 64-bit value, the most negative too.
    EXPECT_EQ(Money::fromUnits(kMin).toPlainString(), "-922337203685477.5808");
    EXPECT_EQ(Money::fromUnits(kMin).format(u"#,##0.00"), "-922,337,203,685,477.58");
    // Only text is produced, so the step up that makes rounded(0) throw is allowed here.
    EXPECT_EQ(top.toPlainString(0), "922337203685478");
}
