// Seeded random inputs over the money type and the shared routines that
// take amounts as text, biased towards the limits of the range. Each result
// is checked against another path to the same value (the parser, printing,
// a wider computation); under the sanitizers the run also shows that no
// input is computed through an overflow. A failure names the seed and the
// input, so it can be replayed.

#include "shell/Generic.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <stdexcept>

using vkd::Money;

namespace {

constexpr uint64_t kSeed = 20240531;
constexpr int kRounds = 20000;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

class Inputs {
public:
    explicit Inputs(uint64_t seed) : random_(seed) {}

    int64_t any() { return int64_t(random_()); }
    int below(int n) { return int(random_() % uint64_t(n)); }

    // Units, half of them within reach of a limit or of zero.
    int64_t units() {
        switch (below(6)) {
        case 0: return kMax - below(200000);
        case 1: return -kMax + below(200000);
        case 2: return below(40001) - 20000;
        case 3: return kMin + below(3);
        case 4: return any() >> below(63);
        default: return any();
        }
    }
    // A divisor or a rate: limits, signs, small and large.
    int64_t factor() {
        switch (below(5)) {
        case 0: return kMin + below(2);
        case 1: return below(2) ? kMax : -kMax;
        case 2: return below(20001) - 10000;
        default: return any() >> below(63);
        }
    }
    // Text a user or a file could give, near the limits half the time.
    QString text() {
        static const char alphabet[] = "0123456789012345678901234567890123456789..--++,, eE";
        QString t;
        if (below(2)) {
            // The limit's leading digits, then any: at, just past or far past it.
            static const QString limit = QStringLiteral("9223372036854775807");
            QString digits = limit.left(12 + below(8));
            const int length = 19 + below(4);
            while (digits.size() < length) digits += QChar(u'0' + below(10));
            if (below(2)) t += u'-';
            return t + digits.left(15) + u'.' + digits.mid(15);
        }
        for (int i = below(26); i > 0; --i) t += QLatin1Char(alphabet[below(int(sizeof alphabet) - 1)]);
        return t;
    }

private:
    std::mt19937_64 random_;
};

bool inRange(__int128 units) { return units <= kMax && units >= -kMax; }

// Half away from zero, on the magnitudes.
__int128 quotient(__int128 n, __int128 d) {
    const bool negative = (n < 0) != (d < 0);
    const unsigned __int128 an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
    const unsigned __int128 q = an / ad + (2 * (an % ad) >= ad ? 1 : 0);
    return negative ? -__int128(q) : __int128(q);
}

std::string show(int64_t v) { return std::to_string(v); }

template <class Compute>
void expectResult(Compute compute, __int128 expected, const std::string& what) {
    if (!inRange(expected)) {
        EXPECT_THROW(compute(), std::out_of_range) << what;
        return;
    }
    try {
        EXPECT_EQ(compute().units(), int64_t(expected)) << what;
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
    }
}

}  // namespace

TEST(MoneyRandomInput, ArithmeticIsExactOrRefusedAtTheLimits) {
    Inputs in(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const int64_t v = in.units();
        const Money m = Money::fromUnits(v);
        const std::string at = "seed " + std::to_string(kSeed) + ", round " + std::to_string(round) + ", " + show(v);

        // Printing takes every value; the parser reads it back when it is in range.
        const QString plain = m.toPlainString();
        EXPECT_EQ(m.format(u"0.0000"), plain) << at;
        const auto back = Money::parse(plain);
        EXPECT_EQ(back.has_value(), v != kMin) << at;
        if (back) EXPECT_EQ(back->units(), v) << at;
        EXPECT_EQ(m.format(u"#,##0.00").remove(u','), m.toPlainString(2)) << at;

        // Rounded exactly as printed with fewer decimals, or refused when the
        // parser would refuse that printed value.
        for (int decimals = 0; decimals < Money::kDecimals; ++decimals) {
            const QString printed = m.toPlainString(decimals);
            const auto expected = Money::parse(printed);
            const std::string what = at + ", rounded(" + std::to_string(decimals) + ")";
            if (!expected) {
                EXPECT_THROW(m.rounded(decimals), std::out_of_range) << what;
                continue;
            }
            try {
                EXPECT_EQ(m.rounded(decimals), *expected) << what;
            } catch (const std::exception& e) {
                ADD_FAILURE() << what << ": " << e.what();
            }
        }

        const int64_t d = in.factor();
        if (d != 0) expectResult([&] { return m.dividedBy(d); }, quotient(v, d), at + " / " + show(d));
        const int64_t rate = in.factor();
        expectResult([&] { return m.times(Money::fromUnits(rate)); }, quotient(__int128(v) * rate, Money::kScale),
                     at + " * " + show(rate));
        // The two agree where they meet.
        if (v != kMin) {
            expectResult([&] { return m.times(Money::fromUnits(Money::kScale / 2)); }, quotient(v, 2), at + " * 0.5");
            EXPECT_EQ(m.times(Money::fromUnits(Money::kScale / 2)), m.dividedBy(2)) << at;
        }
    }
}

TEST(MoneyRandomInput, TextIsReadExactlyOrRefused) {
    Inputs in(kSeed + 1);
    for (int round = 0; round < kRounds; ++round) {
        const QString text = in.text();
        const std::string at =
            "seed " + std::to_string(kSeed + 1) + ", round " + std::to_string(round) + ", '" + text.toStdString() + "'";

        const auto parsed = Money::parse(text);
        if (parsed) {
            EXPECT_NE(parsed->units(), kMin) << at;
            EXPECT_EQ(Money::parse(parsed->toPlainString()), parsed) << at;
        }

        // With at most four decimals and no separators nothing is rounded to
        // even, so the parser and the routine agree.
        const QString trimmed = text.trimmed();
        const qsizetype point = trimmed.indexOf(u'.');
        const bool exact = parsed && !trimmed.contains(u',') && (point < 0 || trimmed.size() - point - 1 <= 4);
        QString rounded;
        try {
            rounded = Arredonda_Valor(text);
        } catch (const vkd::ConversionError& e) {
            EXPECT_FALSE(exact) << at << ": " << e.what();
            continue;
        }
        // What it gives is an amount in range, with two decimals.
        const auto shown = Money::parse(rounded);
        ASSERT_TRUE(shown.has_value()) << at << " gave " << rounded.toStdString();
        EXPECT_EQ(shown->toPlainString(2), rounded) << at;
        if (exact) EXPECT_EQ(rounded, parsed->format(u"0.00")) << at;
    }
}
