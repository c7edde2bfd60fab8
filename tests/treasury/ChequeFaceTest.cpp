// The cheque face on a matrix printer: each layout's lines byte for byte as
// written to the file, the margin (cut to 20) and layout 4's spacing.

#include "treasury/ChequeFace.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using vkd::Money;
using namespace vkd::treasury;

namespace {

// Builds one fixed cheque, has chequeFaceLines lay it out, and compares the result with the
// expected bytes. The lines go through writeChequeFace to a temporary file and are read back, so
// line endings and printer control bytes are checked together with the text. The expected side is
// put together from sp() and blankLines(), which keeps each layout's indents and line counts
// readable. The cases differ in layout, margin, spacing and kind of cheque, never in the cheque's
// data.
ChequeFace face() {
    ChequeFace f;
    f.value = Money::parseOrThrow(u"1234.50");
    f.words1 = "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS";
    f.words2 = "E CINQUENTA CENTAVOS*****";
    f.payee = "FORNECEDOR DEZ";
    f.city = "RIO DE JANEIRO ";
    f.issued = "05/03/2024";
    return f;
}

// The file is opened without text translation so that "\r\n" arrives as written. The check on
// opening is an EXPECT because a fatal assertion cannot be used in a function that returns a
// value. The folder is removed on return, after the bytes were read.
QByteArray fileOf(const QStringList& lines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VKD_TESTE.111");
    writeChequeFace(path, lines);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QByteArray sp(int n) { return QByteArray(n, ' '); }
// A blank line is one space before the line end, not an empty line.
QByteArray blankLines(int n) {
    QByteArray out;
    for (int i = 0; i < n; ++i) out += " \r\n";
    return out;
}

}  // namespace

TEST(ChequeFace, LayoutsByteForByteWithTheirMargins) {
    // The escape byte stays apart from the "0" that follows it: written together, the digit would
    // be read as part of the hexadecimal escape.
    const QByteArray dc2("\x12"), esc("\x1b");
    // The month takes nine columns whatever its name, so the year keeps its place.
    const QByteArray march = "Marco    ";
    // Margin 25 must give the same bytes as 20 would.
    for (const int margin : {0, 3, 25}) {
        const QByteArray m = sp(std::min(margin, 20));
        const struct {
            const char* layout;
            QByteArray expected;
        } cases[] = {
            {"1", dc2 + m + sp(51) + "** 1,234.50 **\r\n" + blankLines(2) + sp(9) + m +
                      "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS\r\n" + blankLines(2) + sp(1) + m +
                      "E CINQUENTA CENTAVOS*****\r\n" + blankLines(2) + sp(3) + m + "FORNECEDOR DEZ\r\n" +
                      blankLines(3) + sp(26) + m + "RIO DE JANEIRO " + sp(2) + "05" + sp(5) + march + sp(3) +
                      "2024\r\n" + blankLines(12) + dc2 + esc + "0\r\n" + blankLines(3)},
            {"2", dc2 + m + sp(49) + "** 1,234.50 **\r\n" + blankLines(1) + sp(9) + m +
                      "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS\r\n" + sp(1) + m +
                      "E CINQUENTA CENTAVOS*****\r\n" + blankLines(1) + sp(1) + m + "FORNECEDOR DEZ\r\n" + sp(28) +
                      m + "RIO DE JANEIRO " + sp(1) + "05" + sp(3) + march + sp(3) + "2024\r\n" + blankLines(11)},
            {"3", dc2 + m + sp(53) + "**1,234.50**\r\n" + blankLines(1) + sp(10) + m +
                      "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS\r\n" + blankLines(1) + sp(2) + m +
                      "E CINQUENTA CENTAVOS*****\r\n" + blankLines(1) + sp(3) + m + "FORNECEDOR DEZ\r\n" +
                      blankLines(1) + sp(27) + m + "RIO DE JANEIRO " + sp(1) + "05" + sp(3) + march + sp(7) +
                      "2024\r\n" + blankLines(9)},
            {"4", dc2 + m + sp(48) + "** 1,234.50 **\r\n" + blankLines(3) + sp(7) + m +
                      "*****UM MIL DUZENTOS E TRINTA E QUATRO REAIS\r\n" + m + "E CINQUENTA CENTAVOS*****\r\n" +
                      blankLines(1) + m + "FORNECEDOR DEZ\r\n" + blankLines(1) + sp(25) + m + "RIO DE JANEIRO " +
                      sp(1) + "05" + sp(3) + march + sp(3) + "2024\r\n" + blankLines(10)},
            {"5", QByteArray()},
        };
        // Spacing 2 gives layout 4 three blank lines under the value. Layout 5 has no lines, and
        // its file must still exist, empty.
        for (const auto& c : cases)
            EXPECT_EQ(fileOf(chequeFaceLines(c.layout, face(), margin, 2)).toStdString(), c.expected.toStdString())
                << "layout " << c.layout << " margin " << margin;
    }
    // A negative spacing puts no line between value and words; the transfer
    // and one-off cheques' layout 2 starts with a blank line and ends one
    // line earlier.
    EXPECT_EQ(chequeFaceLines("4", face(), 0, -1).value(1).trimmed().left(5), "*****");
    const QStringList transfer = chequeFaceLines("2", face(), 0, 0, ChequeKind::Transfer);
    EXPECT_EQ(transfer.value(0), " ");
    // The extra line at the top and the missing one at the end cancel out, so the sizes match.
    EXPECT_EQ(transfer.size(), chequeFaceLines("2", face(), 0).size());
    // Layout 4 is the payment cheque's alone.
    EXPECT_TRUE(chequeFaceLines("4", face(), 0, 0, ChequeKind::Transfer).isEmpty());
}
