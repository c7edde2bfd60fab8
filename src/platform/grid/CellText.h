#pragma once

#include <QString>
#include <optional>

namespace vkd::grid {

// What a money or date cell holds once its editor is left. Both give the
// empty text for a cell left empty, and nothing for text that cannot stand
// in the cell (the editor then refuses to be left).

// An amount as "#0.00": "." decimal point, no thousands separator, "-" in
// front when negative ("1234.50", "-0.75"). Thousands separators in the text
// are read and dropped; decimals beyond the second are rounded by Money's rule.
// An amount beyond what the database stores (db::kMoneyLimit) cannot stand.
std::optional<QString> moneyCellText(const QString& typed);

// A date as "dd/mm/yyyy". The day and month may be typed with one digit (the
// mask leaves a blank beside it); the year takes four digits.
std::optional<QString> dateCellText(const QString& typed);

}  // namespace vkd::grid
