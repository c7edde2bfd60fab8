/*
 * Lays out the page header and detail band of registry listings and fills in the header's names.
 * Both bands take the same column list, so a heading shares the x and width of its field. The
 * company and maker labels start empty; fillListingHeader() finds them by name afterwards, so it
 * needs the same makerLabel as addListingHeader().
 */
#include "reports/ListingPage.h"

#include "shell/Generic.h"

namespace vkd::reports {

using namespace vkd::report;

namespace {
constexpr double kWidth = 190;  // the body of an A4 portrait sheet
constexpr double kHeadingHeight = 7;
}  // namespace

Band& addListingHeader(Report& report, const QString& subtitle, const std::vector<ListingColumn>& columns,
                       double headingsTop, const QString& makerLabel) {
    // Without columns the band ends just below the line at 13.5. With headings at 16 it is 16 + 7
    // + 2 = 25 high, leaving 2 under the strip.
    const double height = columns.empty() ? 15 : headingsTop + kHeadingHeight + 2;
    Band& head = report.addBand(BandKind::PageHeader, height, QStringLiteral("cabecalho"));
    head.addLabel(QStringLiteral("empresa"), {0, 0, 125, 5}, {}).setBold().setPointSize(10);
    head.addLabel(makerLabel, {130, 0, 60, 4}, {}).alignRight().setPointSize(7);
    head.addLabel(QStringLiteral("produto"), {0, 5, 28, 4}, QStringLiteral("Quovantila"));
    head.addLabel(QStringLiteral("subtitulo"), {28, 5, 122, 6}, subtitle).alignCenter().setBold().setPointSize(12);
    head.addLabel(QStringLiteral("l_emissao"), {150, 5, 18, 4}, QStringLiteral("Emissão:"));
    head.addSystemData(QStringLiteral("emissao"), {168, 5, 22, 4}, SystemField::Date).alignRight();
    head.addLabel(QStringLiteral("l_pagina"), {150, 9, 18, 4}, QStringLiteral("Página:"));
    head.addSystemData(QStringLiteral("pagina"), {168, 9, 22, 4}, SystemField::PageNumber).alignRight();
    head.addShape({0, 13.5, kWidth, 1}, ShapeKind::HorizontalLine);
    if (columns.empty()) return head;
    Element& strip = head.addShape({0, headingsTop, kWidth, kHeadingHeight}, ShapeKind::Rectangle);
    strip.setBackground(15262695);
    strip.penWidth = 0.1;
    // A text 4 high, set 1.5 down, sits in the middle of the strip of 7. The "h_" prefix keeps a
    // heading's name apart from its detail field's.
    for (const ListingColumn& c : columns)
        head.addLabel(QStringLiteral("h_") + c.field, {c.x, headingsTop + 1.5, c.width, 4}, c.heading).setBold();
    return head;
}

Band& addListingDetail(Report& report, const std::vector<ListingColumn>& columns) {
    Band& detail = report.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
    for (const ListingColumn& c : columns) detail.addField(c.field, {c.x, 0.5, c.width, 4}, c.field);
    return detail;
}

// Call it after addListingHeader() on the same report, since the labels must exist by then.
void fillListingHeader(Report& report, const QString& makerLabel) {
    report.element(makerLabel).setText(nome_software);
    report.element(QStringLiteral("empresa")).setText(nome_empresa.trimmed());
}

}  // namespace vkd::reports
