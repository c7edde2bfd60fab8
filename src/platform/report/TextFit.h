#pragma once

#include "platform/report/Document.h"

#include <QFont>
#include <QString>

namespace vkd::report {

// The type of a text box at `pointSize` (the box's own size for measuring;
// a device-corrected one for painting).
QFont boxFont(const Box& box, double pointSize);

// Whether two texts are the same, at once when they share their characters:
// a box's type and caption are mostly the element's own, box after box.
inline bool sameText(const QString& a, const QString& b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

// The text as a box of fixed width prints it: each line cut, where a
// character ends, to the longest start that fits the box's width in its type.
QString fitToWidth(const QString& text, const Box& box);

}  // namespace vkd::report
