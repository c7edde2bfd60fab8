#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The typeable line of a bank collection bill (47 digits in five fields, as
// the register's bar-code fields hold them: "99999.99999", "99999.999999",
// "99999.999999", "9", "99999999999999") and its check digits, as pure
// functions.
namespace vkd::payables::linha_digitavel {

using Fields = std::array<QString, 5>;

// What leaving the fifth field gives.
struct Checked {
    // The fields as they stand afterwards: the fifth filled with zeros on
    // the right to 14 digits, or all five empty.
    Fields fields;
    // Fields 1 to 4 (or the fifth once filled) were not complete: every
    // field was emptied and nothing was checked.
    bool cleared = false;
    // One message per failing check, (0) to (3) in that order, each with the
    // digit computed; empty for a correct line.
    QStringList messages;
};

// Fields 1 to 4 are complete when each has every digit of its mask (and the
// dot where the mask has it); then the fifth is filled and the four check
// digits are compared. The checks only inform: a wrong line is kept.
Checked check(const Fields& typed);

// The general check digit (modulo 11) of the 43 digits of the bar code
// without it, in bar-code order; 1 when the rest by 11 is 0, 1 or 10.
int generalDigit(const QString& digits43);
// The check digit (modulo 10) of a field's digits.
int fieldDigit(const QString& digits);

// The messages, the computed digit appended.
QString messageGeneral(int digit);
QString messageField(int field, int digit);

}  // namespace vkd::payables::linha_digitavel
