/*
 * Lays out a cheque as lines of text for a matrix printer and writes them to a file. Position is
 * everything here: blanks at the head of a line set the column, blank lines set the row, and the
 * trailing blank lines complete the height of the block. chequeFaceLines composes the list for one
 * bank layout and writeChequeFace puts that list on disk unchanged.
 */
#include "treasury/ChequeFace.h"

#include "platform/core/TextFile.h"
#include "platform/ui/MessageService.h"
#include "shell/Generic.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace vkd::treasury {

namespace {

const QString kDc2 = QString(QChar(18));
const QString kEsc = QString(QChar(27));
const QString kBlankLine = QStringLiteral(" ");

QString blanks(int n) { return QString(std::max(n, 0), QLatin1Char(' ')); }

void blankLines(QStringList& out, int n) {
    for (int i = 0; i < n; ++i) out << kBlankLine;
}

}  // namespace

QStringList chequeFaceLines(const QString& layout, const ChequeFace& f, int margin, int spacing, ChequeKind kind) {
    // Out-of-range margins are pulled in, not refused: 25 prints as 20 and -3 as 0.
    const QString m = blanks(std::clamp(margin, 0, 20));
    const QString v = Formata_Valor(f.value, 14).trimmed();
    const QString dd = f.issued.mid(0, 2);
    const QString mm = f.issued.mid(3, 2);
    const QString yyyy = f.issued.mid(6, 4);
    // Padding to nine keeps the year in one column whatever the month: a four-letter name gets
    // five blanks.
    const QString mes = Nome_Mes(mm).leftJustified(9, QLatin1Char(' '));
    // The columns hold only if the city is already 15 characters wide. In layout "1" with margin
    // 0, 26 + 15 + 2 characters come first, so the day starts in column 44.
    const auto dateLine = [&](int lead, int afterCity, int afterDay, int afterMonth) {
        return blanks(lead) + m + f.city + blanks(afterCity) + dd + blanks(afterDay) + mes + blanks(afterMonth) + yyyy;
    };
    QStringList out;
    if (layout == QLatin1String("1")) {
        out << kDc2 + m + blanks(51) + QStringLiteral("** ") + v + QStringLiteral(" **");
        blankLines(out, 2);
        out << blanks(9) + m + f.words1;
        blankLines(out, 2);
        out << blanks(1) + m + f.words2;
        blankLines(out, 2);
        out << blanks(3) + m + f.payee;
        blankLines(out, 3);
        out << dateLine(26, 2, 5, 3);
        blankLines(out, 12);
        out << kDc2 + kEsc + QStringLiteral("0");
        blankLines(out, 3);
    } else if (layout == QLatin1String("2")) {
        // A transfer starts one line lower and ends with one blank line fewer, so both kinds take
        // 18 lines and the next cheque starts at the same height.
        if (kind == ChequeKind::Transfer) blankLines(out, 1);
        out << kDc2 + m + blanks(49) + QStringLiteral("** ") + v + QStringLiteral(" **");
        blankLines(out, 1);
        out << blanks(9) + m + f.words1;
        out << blanks(1) + m + f.words2;
        blankLines(out, 1);
        out << blanks(1) + m + f.payee;
        out << dateLine(28, 1, 3, 3);
        blankLines(out, kind == ChequeKind::Transfer ? 10 : 11);
    } else if (layout == QLatin1String("3")) {
        out << kDc2 + m + blanks(53) + QStringLiteral("**") + v + QStringLiteral("**");
        blankLines(out, 1);
        out << blanks(10) + m + f.words1;
        blankLines(out, 1);
        out << blanks(2) + m + f.words2;
        blankLines(out, 1);
        out << blanks(3) + m + f.payee;
        blankLines(out, 1);
        out << dateLine(27, 1, 3, 7);
        blankLines(out, 9);
    } else if (layout == QLatin1String("4") && kind == ChequeKind::Payment) {
        out << kDc2 + m + blanks(48) + QStringLiteral("** ") + v + QStringLiteral(" **");
        // Spacing 0 leaves one blank line, 2 leaves three and a negative number none. The block
        // grows with it: 18 lines at 0, 20 at 2.
        if (spacing >= 0) blankLines(out, spacing + 1);
        out << blanks(7) + m + f.words1;
        out << m + f.words2;
        blankLines(out, 1);
        out << m + f.payee;
        blankLines(out, 1);
        out << dateLine(25, 1, 3, 3);
        blankLines(out, 10);
    }
    return out;
}

TextFileContent writeChequeFace(const QString& path, const QStringList& lines) {
    PrivateTextFileWriter file(path);
    for (const QString& line : lines) file.writeLine(line);
    file.commit();
    return file.content();
}

}  // namespace vkd::treasury
