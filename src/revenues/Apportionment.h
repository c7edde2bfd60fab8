#pragma once

#include "platform/core/Money.h"

// The split of a day's revenue between the intermunicipal and the municipal
// lines. Percentages are Money values of percent (42.86 is 42.86 %).
namespace vkd::revenues {

struct Percentages {
    Money intermunicipal;
    Money municipal;
};

// Each kind's share of the two, to the hundredth of a percent, the second
// 100 minus the first; a kind alone takes 100; nothing, 0 and 0.
Percentages proposedPercentages(Money intermunicipal, Money municipal);

struct Shares {
    Money intermunicipal;
    Money municipal;
};

// `total` × `percent` / 100 cut down to the cent for the intermunicipal
// share, the rest municipal; the municipal share then gives its fraction of
// a unit to the intermunicipal one, so that it is a whole amount. A total
// not above 0 gives nothing; the percentage must lie within 0..100.
Shares split(Money total, Money percent);

}  // namespace vkd::revenues
