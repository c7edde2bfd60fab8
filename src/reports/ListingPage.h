#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <vector>

namespace vkd::reports {

// A length of the report designer's screen (one pixel at 96 dpi), in mm:
// the unit in which band and memo heights of some forms are given.
constexpr double designUnits(double n) { return n * 25.4 / 96; }

// One column of a graphic listing: the row's field, its heading, where it
// stands (mm from the left margin) and how wide it is.
struct ListingColumn {
    QString field;
    QString heading;
    double x;
    double width;
};

// The page header of the registry listings: the company (`empresa`), the
// product "Quovantila", the subtitle, the maker label (`QRLabel3`),
// "Emissão:" with the date, "Página:" with the page number, and the column
// headings on a shaded strip (none without columns). Returns the band, `headingsTop` mm high above
// the headings, for forms that add headings of their own. Forms that name
// the maker label otherwise give its name.
vkd::report::Band& addListingHeader(vkd::report::Report& report, const QString& subtitle,
                                    const std::vector<ListingColumn>& columns, double headingsTop = 17,
                                    const QString& makerLabel = QStringLiteral("QRLabel3"));
// One data field per column on a detail band `detalhes`.
vkd::report::Band& addListingDetail(vkd::report::Report& report, const std::vector<ListingColumn>& columns);
// The run-time captions of the header: the maker's and the company's names.
void fillListingHeader(vkd::report::Report& report, const QString& makerLabel = QStringLiteral("QRLabel3"));

}  // namespace vkd::reports
