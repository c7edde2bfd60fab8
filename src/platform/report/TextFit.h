#pragma once

#include "platform/report/Document.h"

#include <QFont>
#include <QString>
#include <tuple>

namespace vkd::report {

// The type of a text box at `pointSize` (the box's own size for measuring;
// a device-corrected one for painting).
QFont boxFont(const Box& box, double pointSize);

// Whether two texts are the same, at once when they share their characters:
// a box's type and caption are mostly the element's own, box after box.
inline bool sameText(const QString& a, const QString& b) {
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

// What a text's measure depends on in a box's look: its type, not its
// colours or its name.
struct TextType {
    QString family;
    double pointSize = 0;
    bool bold = false, italic = false, underline = false;

    bool isOf(const BoxLook& look) const {
        return pointSize == look.pointSize && bold == look.bold && italic == look.italic &&
               underline == look.underline && sameText(family, look.family);
    }
    // Becomes the look's type, keeping its own family's text when it is the same.
    void take(const BoxLook& look) {
        if (!sameText(family, look.family)) family = look.family;
        pointSize = look.pointSize;
        bold = look.bold;
        italic = look.italic;
        underline = look.underline;
    }
    bool operator<(const TextType& o) const {
        return std::tie(family, pointSize, bold, italic, underline) <
               std::tie(o.family, o.pointSize, o.bold, o.italic, o.underline);
    }
};

// The text as a box of fixed width prints it: each line cut, where a
// character ends, to the longest start that fits the box's width in its type.
QString fitToWidth(const QString& text, const Box& box);

}  // namespace vkd::report
