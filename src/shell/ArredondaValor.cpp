/*
 * Turns a number text into an amount text with two decimals, without passing through floating
 * point. parseDecimal splits the text into digits and a power of ten, toUnits brings them to whole
 * 1/10,000 units, and Money formats the result. Unreadable text and values out of range both throw
 * ConversionError, each with its own message.
 */
#include "shell/Generic.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// A decimal number read exactly: value = digits × 10^exponent.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

// The number forms the program's float texts take: blanks around, a sign,
// digits with an optional "." and an optional exponent ("1.5E-3").
std::optional<Decimal> parseDecimal(QStringView text) {
    const QStringView t = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) d.negative = t[i++] == u'-';
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            d.digits += c;
            // "1.25" becomes digits "125" with exponent -2.
            if (point) --d.exponent;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (d.digits.isEmpty()) return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        bool negativeExp = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negativeExp = t[i++] == u'-';
        if (i == t.size()) return std::nullopt;
        // The cap in the loop keeps a long exponent from overflowing the int.
        int e = 0;
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i)
            e = std::min(e * 10 + (t[i].unicode() - '0'), 100000);  // far beyond any amount either way
        d.exponent += negativeExp ? -e : e;
    }
    if (i != t.size()) return std::nullopt;
    return d;
}

// The number in units of 1/10,000, rounded half to even; nullopt when it
// does not fit.
std::optional<int64_t> toUnits(const Decimal& d) {
    QString keep = d.digits;
    while (keep.size() > 1 && keep.front() == u'0') keep.remove(0, 1);
    // Zero leaves early, so "0E99" is 0 and not a value out of range.
    if (keep == u"0") return 0;
    QString dropped;
    // For "1.23456" the exponent is -5 and shift is -1: 12345 is kept, 6 is dropped, and the
    // result rounds to 12346.
    const int shift = d.exponent + vkd::Money::kDecimals;
    if (shift >= 0) {
        // An int64_t holds at most 19 digits; checking first also avoids building a huge run of
        // zeros.
        if (keep.size() + shift > 19) return std::nullopt;
        keep += QString(shift, u'0');
    } else if (keep.size() + shift <= 0) {
        // The zeros hold the place of the digits: 5E-6 drops "05", which rounds down, where a bare
        // "5" would pass for a tie.
        dropped = QString(-shift - keep.size(), u'0') + keep;
        keep = QStringLiteral("0");
    } else {
        dropped = keep.mid(keep.size() + shift);
        keep.truncate(keep.size() + shift);
    }
    int64_t units = 0;
    for (QChar c : keep) {
        const int digit = c.unicode() - '0';
        if (units > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::nullopt;
        units = units * 10 + digit;
    }
    if (!dropped.isEmpty()) {
        const int first = dropped[0].unicode() - '0';
        // A tie is a 5 followed by nothing but zeros: 0.00025 stays at 2 units, 0.00035 goes from
        // 3 to 4.
        const bool tie = first == 5 && dropped.count(u'0') == dropped.size() - 1;
        if (first > 5 || (first == 5 && !tie) || (tie && units % 2 == 1)) {
            // Rounding up can step past the limit.
            if (units == std::numeric_limits<int64_t>::max()) return std::nullopt;
            ++units;
        }
    }
    return d.negative ? -units : units;
}

}  // namespace

QString Arredonda_Valor(const QString& valor) {
    const auto decimal = parseDecimal(valor);
    if (!decimal) throw vkd::ConversionError(QStringLiteral("'%1' não é um valor numérico válido.").arg(valor));
    const auto units = toUnits(*decimal);
    if (!units) throw vkd::ConversionError(QStringLiteral("'%1' está fora do limite dos valores.").arg(valor));
    return vkd::Money::fromUnits(*units).format(u"0.00");
}
