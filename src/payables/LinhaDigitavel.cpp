/*
 * Checks the typed line of a bill and computes its four check digits. check first settles whether
 * the fields are complete, and stops there if not. It then rebuilds the bar code from pieces of
 * the fields for generalDigit, and gives each of the first three fields, without its own check
 * digit, to fieldDigit. Differences become messages and leave the fields as they are.
 */
#include "payables/LinhaDigitavel.h"

namespace vkd::payables::linha_digitavel {

namespace {

const std::array<QString, 4> kMasks{QStringLiteral("99999.99999"), QStringLiteral("99999.999999"),
                                    QStringLiteral("99999.999999"), QStringLiteral("9")};
constexpr int kLastWidth = 14;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Every position of the mask holds what it asks: a digit for "9", the dot
// for ".".
bool complete(const QString& field, const QString& mask) {
    // Equal lengths keep the indexing below within the field.
    if (field.size() != mask.size()) return false;
    for (int i = 0; i < mask.size(); ++i)
        if (mask[i] == u'9' ? !isDigit(field[i]) : field[i] != mask[i]) return false;
    return true;
}

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (!isDigit(c)) return false;
    return true;
}

// Characters `from` to `to` of a field, counted from 1 as the layout names them.
QString chars(const QString& field, int from, int to) { return field.mid(from - 1, to - from + 1); }

// Meant for fields that passed complete: the position must exist and hold a digit.
int digitAt(const QString& field, int position) { return field[position - 1].unicode() - u'0'; }

}  // namespace

int generalDigit(const QString& digits43) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits43.size() - 1; i >= 0; --i) {
        sum += (digits43[i].unicode() - u'0') * weight;
        // Weights run 2 to 9 from the right and start again at 2. For "12" the sum is 2*2 + 1*3 =
        // 7, and the digit is 11 - 7 = 4.
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits.
    return digit == 0 || digit == 10 || digit == 11 ? 1 : digit;
}

int fieldDigit(const QString& digits) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = (digits[i].unicode() - u'0') * weight;
        // Taking 9 off a two-digit product equals adding its digits. For "18", 8*2 = 16 counts as
        // 7 and 1*1 as 1; the sum 8 gives the digit 2.
        sum += product > 9 ? product - 9 : product;
        weight = weight == 2 ? 1 : 2;
    }
    const int digit = 10 - sum % 10;
    // A sum that is a multiple of ten gives 10, written as 0.
    return digit == 10 ? 0 : digit;
}

QString messageGeneral(int digit) {
    return QStringLiteral("Por favor, confira o Código de Barras (0) DV=") + QString::number(digit);
}

QString messageField(int field, int digit) {
    return QStringLiteral("Código de Barras não está correto (%1) DV=").arg(field) + QString::number(digit);
}

Checked check(const Fields& typed) {
    Checked out;
    bool ok = true;
    for (size_t i = 0; i < kMasks.size(); ++i) ok = ok && complete(typed[i].trimmed(), kMasks[i]);
    QString last = typed[4].trimmed();
    // An empty fifth field becomes fourteen zeros and is checked like any other. A longer one is
    // not cut, so it fails the next test.
    if (ok && last.size() <= kLastWidth) last = last.leftJustified(kLastWidth, u'0');
    if (!ok || last.size() != kLastWidth || !allDigits(last)) {
        out.cleared = true;
        return out;
    }
    const QString f1 = typed[0].trimmed(), f2 = typed[1].trimmed(), f3 = typed[2].trimmed(),
                  f4 = typed[3].trimmed();
    out.fields = {f1, f2, f3, f4, last};

    // 4 + 14 + 1 + 4 + 5 + 5 + 5 + 5 = 43 digits. The pieces skip the dot at position 6 and each
    // field's own check digit, at position 11 in the first field and 12 in the next two.
    const QString barCode = chars(f1, 1, 4) + last + chars(f1, 5, 5) + chars(f1, 7, 10) + chars(f2, 1, 5) +
                            chars(f2, 7, 11) + chars(f3, 1, 5) + chars(f3, 7, 11);
    const int general = generalDigit(barCode);
    if (general != digitAt(f4, 1)) out.messages << messageGeneral(general);
    const int d1 = fieldDigit(chars(f1, 1, 5) + chars(f1, 7, 10));
    if (d1 != digitAt(f1, 11)) out.messages << messageField(1, d1);
    const int d2 = fieldDigit(chars(f2, 1, 5) + chars(f2, 7, 11));
    if (d2 != digitAt(f2, 12)) out.messages << messageField(2, d2);
    const int d3 = fieldDigit(chars(f3, 1, 5) + chars(f3, 7, 11));
    if (d3 != digitAt(f3, 12)) out.messages << messageField(3, d3);
    return out;
}

}  // namespace vkd::payables::linha_digitavel
