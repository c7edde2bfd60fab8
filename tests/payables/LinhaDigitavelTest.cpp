// The typeable line of a collection bill: the four check digits, the fifth
// field's filling and the clearing of an incomplete line; then arbitrary
// text through the same function.

#include "payables/LinhaDigitavel.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace vkd::payables::linha_digitavel;

namespace {

// Bank 341, currency 9, due factor 9876, value 150.00; digits computed by hand.
const Fields kValid{"34191.09008", "00000.000000", "00000.001230", "6", "98760000015000"};

Fields with(Fields f, size_t field, const char* text) {
    f[field] = QString::fromLatin1(text);
    return f;
}

TEST(LinhaDigitavel, EachAlteredFieldGivesItsMessageWithTheComputedDigit) {
    struct Case {
        Fields line;
        QStringList messages;
    };
    const Case cases[] = {
        {kValid, {}},
        {{"23793.38128", "60007.827136", "69790.006337", "9", "92880000010000"}, {}},
        // A field whose modulo-10 sum is a multiple of 10 has check digit 0.
        {{"34191.00080", "00000.000000", "00000.001230", "8", "98760000015000"}, {}},
        {with(kValid, 0, "34191.09009"), {"Código de Barras não está correto (1) DV=8"}},
        {with(kValid, 1, "00000.000001"), {"Código de Barras não está correto (2) DV=0"}},
        {with(kValid, 2, "00000.001231"), {"Código de Barras não está correto (3) DV=0"}},
        {with(kValid, 3, "7"), {"Por favor, confira o Código de Barras (0) DV=6"}},
        {with(kValid, 4, "98760000015001"), {"Por favor, confira o Código de Barras (0) DV=3"}},
        // A digit of the free field changes the general digit and its field's.
        {with(kValid, 1, "00001.000000"),
         {"Por favor, confira o Código de Barras (0) DV=8", "Código de Barras não está correto (2) DV=9"}},
    };
    for (const Case& c : cases) {
        const Checked r = check(c.line);
        EXPECT_FALSE(r.cleared) << c.line[0].toStdString();
        EXPECT_EQ(r.messages, c.messages) << c.line[1].toStdString() << " " << c.line[4].toStdString();
        EXPECT_EQ(r.fields, c.line);  // the checks only inform
    }
}

TEST(LinhaDigitavel, ARestOfZeroOneOrTenGivesGeneralDigitOne) {
    // Values chosen so that the rest by 11 is 0, 1 and 10.
    for (const char* field5 : {"98760000010001", "98760000010005", "98760000010008"}) {
        EXPECT_EQ(check(with(with(kValid, 3, "1"), 4, field5)).messages, QStringList()) << field5;
        EXPECT_EQ(check(with(with(kValid, 3, "2"), 4, field5)).messages,
                  QStringList{"Por favor, confira o Código de Barras (0) DV=1"})
            << field5;
    }
}

TEST(LinhaDigitavel, TheFifthFieldIsFilledWithZerosOnTheRight) {
    const Checked r = check(with(with(kValid, 3, "5"), 4, "123  "));
    EXPECT_FALSE(r.cleared);
    EXPECT_EQ(r.fields[4], "12300000000000");
    EXPECT_EQ(r.messages, QStringList());
    EXPECT_EQ(check(with(kValid, 4, "")).fields[4], "00000000000000");
}

TEST(LinhaDigitavel, AnIncompleteFieldEmptiesAllFive) {
    const Fields incomplete[] = {
        with(kValid, 1, "00000.00000 "),  // field 2 one digit short
        with(kValid, 0, "     .     "),   // nothing typed in field 1
        with(kValid, 3, " "),
        with(kValid, 2, "00000 001230"),  // no dot
        with(kValid, 0, "3419 .09008"),   // a blank inside
        with(kValid, 4, "9876 000015000"),
        with(kValid, 4, "987600000150001"),  // longer than its 14 digits
    };
    for (const Fields& f : incomplete) {
        const Checked r = check(f);
        EXPECT_TRUE(r.cleared) << f[0].toStdString() << "|" << f[1].toStdString() << "|" << f[4].toStdString();
        EXPECT_EQ(r.fields, Fields());
        EXPECT_TRUE(r.messages.isEmpty());
    }
}

// Arbitrary texts, and valid lines with one character changed: no crash or
// hang under the sanitizers, every line either emptied or checked, and a
// message for every line whose digits do not match.
TEST(LinhaDigitavel, ArbitraryTextAlwaysGetsAnAnswer) {
    QRandomGenerator random(20261215);
    const QString alphabet = QStringLiteral("0123456789. -x\u00e9\t/");
    const auto randomText = [&](int maxLength) {
        QString s;
        const int n = int(random.bounded(maxLength + 1));
        for (int i = 0; i < n; ++i) s += alphabet[int(random.bounded(alphabet.size()))];
        return s;
    };
    const int widths[5] = {11, 12, 12, 1, 14};
    for (int round = 0; round < 20000; ++round) {
        Fields f;
        for (int i = 0; i < 5; ++i) f[size_t(i)] = randomText(widths[i] + 3);
        const Checked r = check(f);
        if (r.cleared) {
            EXPECT_EQ(r.fields, Fields());
            EXPECT_TRUE(r.messages.isEmpty());
        } else {
            EXPECT_EQ(r.fields[4].size(), 14);
            EXPECT_LE(r.messages.size(), 4);
        }
    }
    for (int round = 0; round < 20000; ++round) {
        Fields f = kValid;
        // The fifth field is left out: two rests by 11 may both give digit 1.
        const size_t field = random.bounded(4);
        if (f[field].isEmpty()) continue;
        const int at = int(random.bounded(f[field].size()));
        if (f[field][at] == u'.') continue;
        const int was = f[field][at].digitValue();
        const int now = (was + 1 + int(random.bounded(9))) % 10;
        f[field][at] = QChar(u'0' + now);
        const Checked r = check(f);
        ASSERT_FALSE(r.cleared);
        // One digit changed always shows: its field's own check catches it,
        // or for field 4 the general one.
        EXPECT_FALSE(r.messages.isEmpty()) << f[field].toStdString();
    }
}

}  // namespace
