/*
 * Spells a rounded amount, frames it in asterisks and breaks it over two lines at a blank, so that
 * no word is cut at the break.
 */
#include "treasury/ChequeWords.h"

#include "shell/Generic.h"

namespace vkd::treasury {

namespace {
constexpr int kLineWidth = 45;
constexpr int kSecondLineWidth = 150;
const QString kFrame = QStringLiteral("*****");
}  // namespace

ChequeWords chequeWords(Money value, const QString& singular, const QString& plural) {
    ChequeWords w;
    w.line1 = kFrame + Valor_Extenso(Arredonda_Valor(value.toPlainString()), singular, plural) + kFrame;
    if (w.line1.trimmed().size() <= kLineWidth) return w;
    const int blank = w.line1.left(kLineWidth).lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return w;
    // line2 must be taken first, while line1 is still whole: with the last blank at index 40, it
    // starts at 41 and the blank itself is dropped.
    w.line2 = w.line1.mid(blank + 1, kSecondLineWidth);
    w.line1 = w.line1.left(blank);
    return w;
}

}  // namespace vkd::treasury
