#include "platform/core/Money.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace vkd {

namespace {

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Divide by 10^k rounding half away from zero.
int64_t roundDiv(int64_t v, int64_t d) {
    const int64_t q = v / d;
    const int64_t r = v % d;
    if (2 * (r < 0 ? -r : r) >= d) return v < 0 ? q - 1 : q + 1;
    return q;
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

struct Section {
    QString prefix, suffix;
    bool thousands = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};

Section parseSection(QStringView s) {
    Section sec;
    int first = -1, last = -1;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'0' || c == u'#' || c == u',' || c == u'.') {
            if (first < 0) first = i;
            last = i;
        }
    }
    if (first < 0) { sec.prefix = s.toString(); return sec; }
    sec.prefix = s.left(first).toString();
    sec.suffix = s.mid(last + 1).toString();
    bool afterPoint = false;
    for (int i = first; i <= last; ++i) {
        const QChar c = s[i];
        if (c == u'.') { afterPoint = true; continue; }
        if (c == u',') { if (!afterPoint) sec.thousands = true; continue; }
        if (afterPoint) {
            ++sec.maxDec;
            if (c == u'0') sec.minDec = sec.maxDec;
        } else if (c == u'0') {
            ++sec.minInt;
        }
    }
    if (sec.maxDec > Money::kDecimals) sec.maxDec = Money::kDecimals;
    if (sec.minDec > sec.maxDec) sec.minDec = sec.maxDec;
    return sec;
}

QString formatAbs(int64_t absUnits, const Section& sec) {
    const int64_t scaled = roundDiv(absUnits, kPow10[Money::kDecimals - sec.maxDec]);
    const int64_t whole = scaled / kPow10[sec.maxDec];
    int64_t frac = scaled % kPow10[sec.maxDec];
    QString intDigits = whole == 0 && sec.minInt == 0 ? QString() : QString::number(whole);
    while (intDigits.size() < sec.minInt) intDigits.prepend(QLatin1Char('0'));
    if (sec.thousands) intDigits = groupThousands(intDigits);
    QString decDigits = sec.maxDec ? QString::number(frac).rightJustified(sec.maxDec, QLatin1Char('0')) : QString();
    while (decDigits.size() > sec.minDec && decDigits.endsWith(QLatin1Char('0'))) decDigits.chop(1);
    QString out = sec.prefix + intDigits;
    if (!decDigits.isEmpty()) out += QLatin1Char('.') + decDigits;
    return out + sec.suffix;
}

}  // namespace

Money Money::fromDouble(double value) {
    const double scaled = std::round(value * double(kScale));
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18)
        throw std::out_of_range("valor fora do limite");
    return fromUnits(int64_t(scaled));
}

std::optional<Money> Money::parse(QStringView text) {
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool negative = false;
    if (t.front() == u'-' || t.front() == u'+') {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    if (t.isEmpty()) return std::nullopt;
    int64_t whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;  // first digit beyond the fourth decimal
    bool seenPoint = false, seenDigit = false;
    QChar prev;
    for (QChar c : t) {
        if (c == u'.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
        } else if (c == u',') {
            if (seenPoint || !prev.isDigit()) return std::nullopt;
        } else if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            seenDigit = true;
            if (!seenPoint) {
                if (whole > (std::numeric_limits<int64_t>::max() / kScale - d) / 10) return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < kDecimals) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            }
        } else {
            return std::nullopt;
        }
        prev = c;
    }
    if (!seenDigit || prev == u',') return std::nullopt;
    while (fracDigits < kDecimals) { frac *= 10; ++fracDigits; }
    if (roundDigit >= 5) ++frac;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    if (whole > (kMax - frac) / kScale) return std::nullopt;
    const int64_t units = whole * kScale + frac;
    return fromUnits(negative ? -units : units);
}

Money Money::parseOrThrow(QStringView text) {
    if (auto m = parse(text)) return *m;
    throw std::invalid_argument(("'" + text.toString() + "' não é um valor válido").toStdString());
}

Money Money::rounded(int decimals) const {
    if (decimals >= kDecimals) return *this;
    if (decimals < 0) decimals = 0;
    const int64_t d = kPow10[kDecimals - decimals];
    return fromUnits(roundDiv(units_, d) * d);
}

QString Money::toPlainString(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > kDecimals) decimals = kDecimals;
    const int64_t scaled = roundDiv(units_, kPow10[kDecimals - decimals]);
    const int64_t a = scaled < 0 ? -scaled : scaled;
    QString s = QString::number(a / kPow10[decimals]);
    if (decimals) s += QLatin1Char('.') + QString::number(a % kPow10[decimals]).rightJustified(decimals, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + s : s;
}

QString Money::format(QStringView pattern) const {
    const qsizetype semi = pattern.indexOf(u';');
    const Section pos = parseSection(semi < 0 ? pattern : pattern.left(semi));
    const int64_t a = units_ < 0 ? -units_ : units_;
    if (units_ >= 0) return formatAbs(a, pos);
    // A value that rounds to zero carries no sign.
    if (roundDiv(a, kPow10[kDecimals - pos.maxDec]) == 0) return formatAbs(0, pos);
    if (semi >= 0) {
        QStringView rest = pattern.mid(semi + 1);
        const qsizetype semi2 = rest.indexOf(u';');
        if (semi2 >= 0) rest = rest.left(semi2);
        if (!rest.isEmpty()) return formatAbs(a, parseSection(rest));
    }
    return QLatin1Char('-') + formatAbs(a, pos);
}

Money Money::times(Money rate) const {
    // 128-bit intermediate: two large amounts must not overflow.
    const __int128 p = (__int128)units_ * rate.units_;
    __int128 q = p / kScale;
    const __int128 r = p % kScale;
    if (2 * (r < 0 ? -r : r) >= kScale) q += p < 0 ? -1 : 1;
    return fromUnits(int64_t(q));
}

Money Money::dividedBy(int64_t divisor) const {
    if (divisor == 0) throw std::domain_error("divisão por zero");
    int64_t q = units_ / divisor;
    const int64_t r = units_ % divisor;
    const int64_t ar = r < 0 ? -r : r, ad = divisor < 0 ? -divisor : divisor;
    if (2 * ar >= ad) q += ((units_ < 0) != (divisor < 0)) ? -1 : 1;
    return fromUnits(q);
}

}  // namespace vkd
