#pragma once

#include "platform/core/Money.h"

#include <QStringView>
#include <optional>

namespace vkd::db {

// A decimal as drivers write numbers: an optional "-", digits, and an
// optional "." with digits. Anything else (a "," from a server's national
// number format, an exponent) is refused rather than guessed at.
std::optional<Money> parsePlainDecimal(QStringView text);

}  // namespace vkd::db
