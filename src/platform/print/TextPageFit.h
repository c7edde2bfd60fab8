#pragma once

#include <QSizeF>

namespace vkd::print {

// What a text report needs of a sheet, measured at the type size it asked for.
struct TextPageNeeds {
    QSizeF portraitArea;  // the printable area of a portrait sheet
    double widestLine = 0;   // the widest line's width at the asked size
    double lineHeight = 0;   // a line's height at the asked size
    double lineGap = 0;      // the room between two lines (any size)
    int longestPage = 0;     // the most lines between two page breaks
};

struct TextPageFit {
    bool landscape = false;
    double pointSize = 0;
    bool wholePages = false;  // each written page fits on one sheet at this size
};

// The orientation and type size that keep every line inside the printable
// width: the asked ones where the lines fit at the asked size; else the
// largest size that fits, landscape or portrait, whichever keeps the larger
// type with each written page on one sheet (the asked orientation on a
// tie). A page too long for any readable size is left to flow onto the next
// sheet.
TextPageFit fitTextPage(const TextPageNeeds& needs, double askedPointSize, bool askedLandscape);

}  // namespace vkd::print
