#pragma once

#include "platform/report/Document.h"

#include <QFont>
#include <QString>

namespace vkd::report {

// The type of a text box at `pointSize` (the box's own size for measuring;
// a device-corrected one for painting).
QFont boxFont(const Box& box, double pointSize);

// The text as a box of fixed width prints it: each line cut, where a
// character ends, to the longest start that fits the box's width in its type.
QString fitToWidth(const QString& text, const Box& box);

}  // namespace vkd::report
