#include "platform/print/TextPageFit.h"

#include <algorithm>

namespace vkd::print {

namespace {

// Below this a page is not shrunk to keep its lines on one sheet.
constexpr double kSmallestForHeight = 5.0;

double widthSize(const TextPageNeeds& n, QSizeF area, double asked) {
    return n.widestLine > 0 ? std::min(asked, asked * area.width() / n.widestLine) : asked;
}

// The largest size at which the longest page fits the sheet's height.
double heightSize(const TextPageNeeds& n, QSizeF area, double asked) {
    if (n.longestPage <= 0 || n.lineHeight <= 0) return asked;
    const double room = (area.height() - (n.longestPage - 1) * n.lineGap) / n.longestPage;
    return asked * room / n.lineHeight;
}

TextPageFit fitIn(const TextPageNeeds& n, QSizeF area, double asked, bool landscape) {
    const double width = widthSize(n, area, asked);
    const double height = heightSize(n, area, asked);
    if (height < kSmallestForHeight) return {landscape, width, false};
    return {landscape, std::min(width, height), true};
}

}  // namespace

TextPageFit fitTextPage(const TextPageNeeds& needs, double asked, bool askedLandscape) {
    const QSizeF portrait = needs.portraitArea;
    const QSizeF landscape = portrait.transposed();
    const QSizeF askedArea = askedLandscape ? landscape : portrait;
    // Lines that fit at the asked type keep it and the asked orientation;
    // a page longer than the sheet flows onto the next, as ever.
    if (widthSize(needs, askedArea, asked) >= asked)
        return {askedLandscape, asked, heightSize(needs, askedArea, asked) >= asked};
    const TextPageFit inAsked = fitIn(needs, askedArea, asked, askedLandscape);
    const TextPageFit inOther = fitIn(needs, askedLandscape ? portrait : landscape, asked, !askedLandscape);
    return inOther.pointSize > inAsked.pointSize + 0.01 ? inOther : inAsked;
}

}  // namespace vkd::print
