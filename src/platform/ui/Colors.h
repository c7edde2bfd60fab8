#pragma once

#include <QColor>

namespace vkd::ui {

// A colour as the forms give it: a number with red in the low byte, then
// green, then blue (8421504 is grey, 16777215 white, 15262695 light grey).
// Numbers with the system-colour flag in the high byte name a colour of the
// desktop scheme (button face, window, highlight...), taken from the
// application's palette. The "none" and "default" numbers give an invalid
// QColor.
QColor colorFromNumber(qint64 number);

}  // namespace vkd::ui
