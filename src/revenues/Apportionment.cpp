/*
 * Turns two revenues into percentages and cuts a total by such a percentage. The work is done in
 * integer Money units with 128-bit products, so nothing is lost to floating point, and in both
 * functions the second part is what the first leaves, so the parts add up exactly.
 */
#include "revenues/Apportionment.h"

namespace vkd::revenues {

namespace {

constexpr int64_t kHundredPercent = 100 * Money::kScale;

}  // namespace

Percentages proposedPercentages(Money intermunicipal, Money municipal) {
    const bool inter = intermunicipal > Money(), munic = municipal > Money();
    if (inter && munic) {
        // Hundredths of a percent, rounded half up (both terms are positive).
        const __int128 sum = __int128(intermunicipal.units()) + municipal.units();
        // With 3.00 and 4.00 this is (30000 × 20000 + 70000) / 140000 = 4286, that is 42.86 %, and
        // the other kind gets 57.14 %.
        const __int128 hundredths = (__int128(intermunicipal.units()) * 20000 + sum) / (2 * sum);
        const Money first = Money::fromUnits(int64_t(hundredths) * 100);
        return {first, Money::fromUnits(kHundredPercent) - first};
    }
    return {inter ? Money::fromUnits(kHundredPercent) : Money(), munic ? Money::fromUnits(kHundredPercent) : Money()};
}

Shares split(Money total, Money percent) {
    if (total <= Money()) return {};
    Money first;
    if (percent > Money()) {
        // total × percent in 1/10^8, its whole part, then / 100.
        const __int128 product = __int128(total.units()) * percent.units();
        const __int128 whole = product / (__int128(Money::kScale) * Money::kScale);
        first = Money::fromUnits(int64_t(whole * (Money::kScale / 100)));
    }
    // For 100.01 at 42.86 % the first share is cut to 42.86 and the second starts at 57.15; its
    // 0.15 then moves over, giving 43.01 and 57.00.
    Money second = total - first;
    const int64_t fraction = second.units() % Money::kScale;
    if (fraction > 0) {
        first += Money::fromUnits(fraction);
        second -= Money::fromUnits(fraction);
    }
    return {first, second};
}

}  // namespace vkd::revenues
