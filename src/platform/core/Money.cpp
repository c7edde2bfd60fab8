/*
 * Rounds, parses, formats, multiplies and divides amounts held as whole ten-thousandths. Rounding
 * goes half away from zero, on signed values in roundDiv and on magnitudes in roundDivMagnitude.
 * rounded, times and dividedBy pass their result in 128 bits through checked, which throws when it
 * leaves the range. parse reports bad text or an oversized amount as nullopt, and parseOrThrow
 * turns that into an exception. format has two steps: parsedPattern splits the pattern into
 * sections and remembers the last pattern per thread, then formatAbs writes the digits of the
 * magnitude.
 */
#include "platform/core/Money.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace vkd {

namespace {

// Indexed by a number of decimals, so the index must stay within 0 to kDecimals.
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// What parse accepts, either sign. A result beyond it is refused, never
// wrapped: the same error as fromDouble's.
constexpr int64_t kMaxUnits = std::numeric_limits<int64_t>::max();

[[noreturn]] void outOfRange() { throw std::out_of_range("valor fora do limite"); }

// The range is symmetric: the lowest int64 is refused as well, so a checked result can be negated
// without overflow.
Money checked(__int128 units) {
    if (units > kMaxUnits || units < -kMaxUnits) outOfRange();
    return Money::fromUnits(int64_t(units));
}

// Divide by 10^k rounding half away from zero.
int64_t roundDiv(int64_t v, int64_t d) {
    const int64_t q = v / d;
    const int64_t r = v % d;
    // Division truncates towards zero and r takes the sign of v: -12345 by 100 leaves q -123 and r
    // -45, so -123 stays, while -12350 goes to -124.
    if (2 * (r < 0 ? -r : r) >= d) return v < 0 ? q - 1 : q + 1;
    return q;
}

// The same on the magnitude, which every int64 has (the most negative too).
uint64_t roundDivMagnitude(uint64_t v, uint64_t d) {
    const uint64_t q = v / d;
    return 2 * (v % d) >= d ? q + 1 : q;
}

// Negated in unsigned arithmetic, since -v would overflow for the lowest int64.
uint64_t magnitude(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }

struct Section {
    QString prefix, suffix;
    bool thousands = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};

// The span from the first to the last of 0 # , . is the figure; the text around it is copied
// literally. (,0.00) gives prefix "(", suffix ")", thousands, one integer digit and two decimals.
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
            // The last 0 after the point sets the minimum: 0.0# needs one decimal, 0.0#0 needs
            // three.
            if (c == u'0') sec.minDec = sec.maxDec;
        } else if (c == u'0') {
            ++sec.minInt;
        }
    }
    // More than four would make the kPow10 index in formatAbs negative and overrun its decimals
    // array.
    if (sec.maxDec > Money::kDecimals) sec.maxDec = Money::kDecimals;
    if (sec.minDec > sec.maxDec) sec.minDec = sec.maxDec;
    return sec;
}

// One allocation per figure, written in place: reports format an amount in
// every row. `minus` leads it for a negative amount without a section of its
// own.
QString formatAbs(uint64_t absUnits, const Section& sec, bool minus = false) {
    const uint64_t scaled = roundDivMagnitude(absUnits, uint64_t(kPow10[Money::kDecimals - sec.maxDec]));
    const uint64_t whole = scaled / uint64_t(kPow10[sec.maxDec]);
    uint64_t frac = scaled % uint64_t(kPow10[sec.maxDec]);
    char16_t digits[20];  // the whole part, last digit first
    int n = 0;
    // A zero whole part gets a digit only if the pattern asks for one: 0.5 prints as .50 under
    // #.00 and as 0.50 under 0.00. The n == 0 test makes the loop run once for zero.
    if (whole != 0 || sec.minInt != 0)
        for (uint64_t w = whole; n == 0 || w != 0; w /= 10) digits[n++] = char16_t(u'0' + w % 10);
    const int intCount = std::max(n, sec.minInt);
    int decCount = sec.maxDec;
    char16_t decimals[Money::kDecimals];
    for (int i = sec.maxDec - 1; i >= 0; --i, frac /= 10) decimals[i] = char16_t(u'0' + frac % 10);
    while (decCount > sec.minDec && decimals[decCount - 1] == u'0') --decCount;

    // Seven digits take (7 - 1) / 3 = 2 separators. The string is sized exactly from these counts,
    // so they must agree with what the loops below write.
    const qsizetype separators = sec.thousands && intCount > 0 ? (intCount - 1) / 3 : 0;
    QString out((minus ? 1 : 0) + sec.prefix.size() + intCount + separators + (decCount > 0 ? 1 + decCount : 0) +
                    sec.suffix.size(),
                Qt::Uninitialized);
    char16_t* at = reinterpret_cast<char16_t*>(out.data());
    const auto put = [&at](QStringView text) {
        std::copy(text.utf16(), text.utf16() + text.size(), at);
        at += text.size();
    };
    if (minus) *at++ = u'-';
    put(sec.prefix);
    for (int i = intCount - 1; i >= 0; --i) {
        *at++ = i < n ? digits[i] : u'0';
        if (separators && i > 0 && i % 3 == 0) *at++ = u',';
    }
    if (decCount > 0) {
        *at++ = u'.';
        put(QStringView(decimals, decCount));
    }
    put(sec.suffix);
    return out;
}

// A pattern's sections as parsed, the positive and the negative (empty:
// none); the last pattern is kept, a report formats a column with one.
struct Pattern {
    QString text;
    Section positive;
    bool hasNegative = false;
    Section negative;
};

// The reference is to a single value per thread, which the next call with a different pattern
// overwrites.
const Pattern& parsedPattern(QStringView pattern) {
    thread_local Pattern last;
    thread_local bool parsed = false;
    if (parsed && pattern == last.text) return last;
    const qsizetype semi = pattern.indexOf(u';');
    last.text = pattern.toString();
    last.positive = parseSection(semi < 0 ? pattern : pattern.left(semi));
    last.hasNegative = false;
    if (semi >= 0) {
        QStringView rest = pattern.mid(semi + 1);
        const qsizetype semi2 = rest.indexOf(u';');
        if (semi2 >= 0) rest = rest.left(semi2);
        // An empty negative section, as in "0.00;", counts as none, so negative amounts get a
        // minus sign.
        if (!rest.isEmpty()) {
            last.hasNegative = true;
            last.negative = parseSection(rest);
        }
    }
    parsed = true;
    return last;
}

}  // namespace

Money Money::fromDouble(double value) {
    const double scaled = std::round(value * double(kScale));
    // 9.0e18 lies below the int64 limit of about 9.22e18, so the cast below cannot overflow.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18) outOfRange();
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
            // Only the character before the comma is checked, not the group size: 1,2,3 reads as
            // 123.
            if (seenPoint || !prev.isDigit()) return std::nullopt;
        } else if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            seenDigit = true;
            if (!seenPoint) {
                // Tested before multiplying, so whole * 10 + d can neither overflow nor exceed the
                // largest whole part.
                if (whole > (std::numeric_limits<int64_t>::max() / kScale - d) / 10) return std::nullopt;
                whole = whole * 10 + d;
            } else if (fracDigits < kDecimals) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                // This digit alone decides the rounding: 1.00005 gives 10001 units, 1.00004999
                // gives 10000.
                roundDigit = d;
            }
        } else {
            return std::nullopt;
        }
        prev = c;
    }
    if (!seenDigit || prev == u',') return std::nullopt;
    while (fracDigits < kDecimals) { frac *= 10; ++fracDigits; }
    // frac can reach 10000 here; the sum below carries it into the whole part, so 0.99995 becomes
    // 1.0000.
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
    // For two decimals d is 100: 12345 units divide to 123 and return as 12300.
    const int64_t d = kPow10[kDecimals - decimals];
    // Rounding away from zero can step past the limit.
    return checked(__int128(roundDiv(units_, d)) * d);
}

QString Money::toPlainString(int decimals) const {
    if (decimals < 0) decimals = 0;
    if (decimals > kDecimals) decimals = kDecimals;
    const uint64_t a = roundDivMagnitude(magnitude(units_), uint64_t(kPow10[kDecimals - decimals]));
    const uint64_t unit = uint64_t(kPow10[decimals]);
    // Written from the end into one buffer: every amount bound or sent as
    // text passes here, and the pieces joined made a string each.
    char16_t text[32];
    char16_t* const end = text + std::size(text);
    char16_t* at = end;
    uint64_t fraction = a % unit, whole = a / unit;
    if (decimals) {
        for (int d = 0; d < decimals; ++d, fraction /= 10) *--at = char16_t(u'0' + fraction % 10);
        *--at = u'.';
    }
    do {
        *--at = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole);
    // The sign depends on the rounded figure: -0.004 at two decimals is written 0.00.
    if (units_ < 0 && a != 0) *--at = u'-';
    return QString(reinterpret_cast<const QChar*>(at), qsizetype(end - at));
}

QString Money::format(QStringView pattern) const {
    const Pattern& p = parsedPattern(pattern);
    const uint64_t a = magnitude(units_);
    if (units_ >= 0) return formatAbs(a, p.positive);
    // A value that rounds to zero carries no sign.
    if (roundDivMagnitude(a, uint64_t(kPow10[kDecimals - p.positive.maxDec])) == 0) return formatAbs(0, p.positive);
    if (p.hasNegative) return formatAbs(a, p.negative);
    return formatAbs(a, p.positive, true);
}

Money Money::times(Money rate) const {
    // 128-bit intermediate: two large amounts must not overflow.
    const __int128 p = (__int128)units_ * rate.units_;
    __int128 q = p / kScale;
    const __int128 r = p % kScale;
    // For 0.0001 times 0.5, p is 5000, q is 0 and r is 5000; twice r reaches kScale, so the result
    // is 0.0001. The direction comes from p because q may be 0.
    if (2 * (r < 0 ? -r : r) >= kScale) q += p < 0 ? -1 : 1;
    return checked(q);
}

Money Money::dividedBy(int64_t divisor) const {
    if (divisor == 0) throw std::domain_error("divisão por zero");
    // In 128 bits the most negative divisor has a magnitude too.
    const __int128 n = units_, d = divisor;
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 ar = r < 0 ? -r : r, ad = d < 0 ? -d : d;
    // For -1 unit divided by 2, q is 0 and carries no sign, so the operands' signs decide and the
    // result is -1 unit.
    if (2 * ar >= ad) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return checked(q);
}

}  // namespace vkd
