// The stock-invoice text file: fixed positions read strictly, the checks of
// a line in their order, and arbitrary bytes or cut lines refused with a
// reason, never accepted and never crashing.

#include "payables/InvoiceTextFile.h"
#include "payables/PayablesTexts.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace vkd::payables::invoice_file;
namespace texts = vkd::payables::texts;
using vkd::Money;

// A line laid out as the stock module writes it.
QString line(const char* company, const char* letter, const char* digits, const char* number, const char* emitted,
             const char* entered, const char* whole, const char* cents, const char* due) {
    // Seventy blanks reach past the last field, the due date in positions 57 to 62, so a line can
    // lose its end and still be complete.
    QString l(70, u' ');
    // Overwrites as many characters as the text has, counting positions from 1, so an empty
    // argument leaves its field blank.
    const auto put = [&l](int first, const char* text) {
        const QString t = QString::fromLatin1(text);
        l.replace(first - 1, t.size(), t);
    };
    put(1, company);
    put(6, letter);
    put(7, digits);
    put(14, QString::fromLatin1(number).leftJustified(10).toLatin1().constData());
    put(28, emitted);
    put(37, entered);
    put(45, whole);
    put(52, ",");
    put(53, cents);
    put(57, due);
    return l;
}

// The surroundings that classify needs, without a database: one company, March 2026 with both ends
// included, two known suppliers, and one existing document, 555 of B-0007.
Checks checks() {
    return {"001", QDate(2026, 3, 1), QDate(2026, 3, 31),
            [](const QString& s) { return s == "A-0123" || s == "B-0007"; },
            [](const QString& s, const QString& n) { return s == "B-0007" && n == "555"; }};
}

TEST(InvoiceTextFile, FieldsAndConversions) {
    // The file holds a letter and three digits, "A123", which become the code A-0123. The number
    // is written with leading blanks to show that they are dropped.
    const Fields f = fields(line("001", "A", "123", "  4711", "031026", "031526", "0001234", "56", "041526"));
    EXPECT_EQ(f.company, "001");
    EXPECT_EQ(f.supplier, "A-0123");
    EXPECT_EQ(f.number, "4711");
    EXPECT_EQ(date(f.emitted), QDate(2026, 3, 10));
    EXPECT_EQ(date(f.entered), QDate(2026, 3, 15));
    EXPECT_EQ(date(f.due), QDate(2026, 4, 15));
    EXPECT_EQ(value(f.whole, f.cents), Money::parseOrThrow(u"1234.56"));
    // Every year is of this century.
    EXPECT_EQ(date("123199"), QDate(2099, 12, 31));
    EXPECT_EQ(date("010100"), QDate(2000, 1, 1));
    // Besides impossible days, such as 29 February in 2026, anything other than six digits is
    // refused. "+12312" has the right length, but a sign is no digit, though common number parsing
    // would accept it.
    for (const char* bad : {"000000", "      ", "022926", "133126", "12 126", "1231-6", "12312", "+12312"})
        EXPECT_FALSE(date(QString::fromLatin1(bad))) << bad;
    // The whole part must be exactly seven digits and the cents two, so a sign, a blank or a
    // missing digit refuses the amount.
    for (auto [whole, cents] : {std::pair{"00012 4", "56"}, {"-000123", "45"}, {"0001234", "5 "}, {"000123", "45"}})
        EXPECT_FALSE(value(QString::fromLatin1(whole), QString::fromLatin1(cents))) << whole << cents;
}

TEST(InvoiceTextFile, ChecksInTheirOrder) {
    struct Case {
        QString line;
        Verdict verdict;
        QString reason;
    };
    // Some lines have several faults and so fix the order: an existing document is reported before
    // the emission date "xx", and a missing due date before a missing value. The amounts 0.00 and
    // 0.01 mark the border between refused and accepted.
    const Case cases[] = {
        {line("002", "A", "123", "1", "031026", "031526", "0000100", "00", "041526"), Verdict::OtherCompany, {}},
        {line("001", "A", "123", "1", "031026", "023026", "0000100", "00", "041526"), Verdict::Rejected,
         texts::dataDigitacaoInvalida},
        {line("001", "A", "123", "1", "031026", "040126", "0000100", "00", "041526"), Verdict::OutOfRange, {}},
        // Out of range wins over every later fault.
        {line("001", "Z", "999", "", "xx", "022826", "abc", "", ""), Verdict::OutOfRange, {}},
        {line("001", "A", "124", "1", "031026", "031526", "0000100", "00", "041526"), Verdict::Rejected,
         texts::fornecedorNaoCadastrado},
        {line("001", "A", "123", "", "031026", "031526", "0000100", "00", "041526"), Verdict::Rejected,
         texts::numeroDocumentoInvalido},
        {line("001", "B", "007", "555", "xx", "031526", "0000100", "00", "041526"), Verdict::Rejected,
         texts::documentoJaExiste},
        {line("001", "A", "123", "1", "021526", "031526", "0000100", "00", "041526").replace(27, 6, "021X26"),
         Verdict::Rejected, texts::dataEmissaoInvalida},
        {line("001", "A", "123", "1", "031026", "031526", "0000100", "00", "000000"), Verdict::Rejected,
         texts::dataVencimentoInvalida},
        {line("001", "A", "123", "1", "031026", "031526", "0000100", "00", ""), Verdict::Rejected,
         texts::dataVencimentoInvalida},
        {line("001", "A", "123", "1", "031026", "031526", "00001O0", "00", "041526"), Verdict::Rejected,
         texts::valorDocumentoInvalido},
        {line("001", "A", "123", "1", "031026", "031526", "0000000", "00", "041526"), Verdict::Rejected,
         texts::valorDocumentoZero},
        {line("001", "A", "123", "1", "031026", "031526", "0000000", "01", "041526"), Verdict::Accepted, {}},
        // A line cut before its value and due date.
        {line("001", "A", "123", "1", "031026", "031526", "", "", "").left(44), Verdict::Rejected,
         texts::dataVencimentoInvalida},
    };
    for (const Case& c : cases) {
        // A line of another company or outside the period has an empty reason; only a rejected one
        // explains itself.
        const Outcome o = classify(c.line, checks());
        EXPECT_EQ(int(o.verdict), int(c.verdict)) << c.line.toStdString();
        EXPECT_EQ(o.reason, c.reason) << c.line.toStdString();
    }
    // Only the first hundred characters are read: what follows changes nothing.
    const QString good = line("001", "A", "123", "9", "031026", "031526", "0000100", "00", "041526");
    // Padding to 100 puts the added text exactly behind the part that is read, so accepting it or
    // refusing the line would show a reading that goes too far.
    const Outcome o = classify(good.leftJustified(100) + QStringLiteral("lixo 0001 ;DROP TABLE VKDDOCUM"), checks());
    // The invoice is looked at only after this, because its fields have a meaning only for an
    // accepted line.
    ASSERT_EQ(o.verdict, Verdict::Accepted);
    EXPECT_EQ(o.invoice.value, Money::fromWhole(100));
    EXPECT_EQ(o.invoice.number, "9");
}

TEST(InvoiceTextFile, ControlCharactersAreShownAsQuestionMarks) {
    // Each control character becomes one question mark, so the length and the positions of the
    // fields stay as they were.
    EXPECT_EQ(shown(QStringLiteral("001\t\x01X")), "001??X");
    EXPECT_EQ(shown(QString(150, u'x')).size(), kReadWidth);
}

// Arbitrary bytes, cut lines and lines with one field spoiled: each is
// classified without a crash; whatever is accepted holds to every rule.
TEST(InvoiceTextFile, RandomBytesAndCutLinesAreRefusedWithTheirReason) {
    // Every rejection must give one of these texts, so a reason added to classify has to be added
    // here too.
    const QSet<QString> reasons{texts::dataDigitacaoInvalida,  texts::fornecedorNaoCadastrado,
                                texts::numeroDocumentoInvalido, texts::documentoJaExiste,
                                texts::dataEmissaoInvalida,     texts::dataVencimentoInvalida,
                                texts::valorDocumentoInvalido,  texts::valorDocumentoZero};
    const Checks c = checks();
    const QString good = line("001", "A", "123", "77", "031026", "031526", "0000100", "00", "041526");
    // The fixed seed makes the generator yield the same numbers on every run. The standard leaves
    // the distributions to each library, so the exact lines may still differ between platforms.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> byte(0, 255);
    int accepted = 0, rejected = 0;
    for (int n = 0; n < 200000; ++n) {
        QString l;
        switch (n % 3) {
        case 0: {  // bytes of any kind, of any length up to 130
            QByteArray bytes(std::uniform_int_distribution<int>(0, 130)(random), '\0');
            for (char& b : bytes) b = char(byte(random));
            // Half of these lines get the company of the checks. Otherwise nearly all random bytes
            // would stop at the company and never reach the later checks.
            if (bytes.size() >= 3 && n % 2) bytes.replace(0, 3, "001");
            l = QString::fromLatin1(bytes);
            break;
        }
        case 1:  // a good line cut anywhere
            // The fields end at position 62 of 70, so a cut at 62 or later leaves a line that can
            // still be accepted, while shorter ones lack part of a field.
            l = good.left(std::uniform_int_distribution<int>(0, int(good.size()))(random));
            break;
        default: {  // a good line with a few bytes changed
            l = good;
            // Changes start at index 3, so the company stays 001 and the line is always examined
            // further. A change that falls in a gap between fields may leave it acceptable.
            for (int k = std::uniform_int_distribution<int>(1, 3)(random); k > 0; --k)
                l[std::uniform_int_distribution<int>(3, int(l.size()) - 1)(random)] = QChar(byte(random));
        }
        }
        const Outcome o = classify(l, c);
        switch (o.verdict) {
        case Verdict::Rejected:
            ++rejected;
            ASSERT_TRUE(reasons.contains(o.reason)) << o.reason.toStdString();
            break;
        // A damaged line may still be accepted, so the test does not ask for a refusal but for an
        // invoice that satisfies every condition of the checks.
        case Verdict::Accepted: {
            ++accepted;
            const Invoice& i = o.invoice;
            ASSERT_TRUE(c.supplierKnown(i.supplier));
            ASSERT_FALSE(c.documentExists(i.supplier, i.number));
            ASSERT_FALSE(i.number.isEmpty());
            // Number fields with control characters must not get through, since any byte can land
            // there.
            for (QChar ch : i.number) ASSERT_GE(ch.unicode(), 0x20);
            ASSERT_GE(i.entered, c.from);
            ASSERT_LE(i.entered, c.to);
            ASSERT_TRUE(i.emitted.isValid() && i.due.isValid());
            ASSERT_GT(i.value, Money());
            break;
        }
        // Holds for lines shorter than three characters as well, as these cannot equal the company
        // either.
        case Verdict::OtherCompany: ASSERT_NE(l.left(3), "001"); break;
        case Verdict::OutOfRange: break;
        }
    }
    // These bounds only make sure that both outcomes occurred, so that the checks inside the loop
    // were really exercised. They are loose because the exact counts depend on the random lines.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 1000);
}

}  // namespace
