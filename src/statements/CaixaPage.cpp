/*
 * Builds what the daily-availability pages share: the paper, the heading, the strip of column
 * heads, the figure labels and the sources that feed rows to the layout. Labels are placed empty
 * first and filled later, in part by looking them up by name. A row source hands out one row per
 * call and std::nullopt at the end.
 */
#include "statements/CaixaPage.h"

#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"
#include "statements/CaixaFigures.h"
#include "statements/StatementTexts.h"
#include "statements/CaixaTexts.h"

namespace vkd::statements {

using namespace vkd::report;

namespace {
constexpr double kWidth = 190;
}

void setUpCaixaReport(Report& report) {
    report.title = caixa::texts::ReportTitle;
    report.page.paper = Paper::A4;
    report.page.orientation = Orientation::Portrait;
    report.printIfEmpty = true;
}

void addCaixaHeading(Band& band, const QString& makerLabel) {
    band.addLabel(QStringLiteral("empresa"), {0, 0, 125, 5}, {}).setBold().setPointSize(10);
    band.addLabel(makerLabel, {130, 0, 60, 4}, {}).alignRight().setPointSize(7);
    band.addLabel(QStringLiteral("produto"), {0, 5, 28, 4}, QStringLiteral("Quovantila"));
    band.addLabel(QStringLiteral("titulo"), {28, 5, 122, 6}, {}).alignCenter().setBold().setPointSize(11);
    band.addLabel(QStringLiteral("l_emissao"), {150, 5, 18, 4}, QStringLiteral("Emissão:"));
    band.addSystemData(QStringLiteral("emissao"), {168, 5, 22, 4}, SystemField::Date).alignRight();
    band.addLabel(QStringLiteral("l_pagina"), {150, 9, 18, 4}, QStringLiteral("Página:"));
    band.addSystemData(QStringLiteral("pagina"), {168, 9, 22, 4}, SystemField::PageNumber).alignRight();
    band.addShape({0, 13.5, kWidth, 1}, ShapeKind::HorizontalLine);
}

void addCaixaHeads(Band& band, double top, const std::vector<CaixaHead>& heads) {
    Element& strip = band.addShape({0, top, kWidth, 6}, ShapeKind::Rectangle);
    strip.setBackground(15262695);
    strip.penWidth = 0.1;
    for (const CaixaHead& h : heads) {
        Element& e = band.addLabel(h.name, {h.x, top + 1, h.width, 4}, h.text).setBold();
        if (h.right) e.alignRight();
    }
}

void fillCaixaHeading(Report& report, const QString& makerLabel) {
    // The label is found by name, so makerLabel must be the one given to addCaixaHeading, which
    // has to run first.
    report.element(makerLabel).setText(nome_software);
    report.element(QStringLiteral("empresa")).setText(nome_empresa.trimmed());
}

Element& addFigure(Band& band, const QString& name, double x, double width) {
    return band.addLabel(name, {x, 0.5, width, 4}, {}).alignRight();
}

void showAccountLine(const AccountFigureLabels& labels, const AccountLine& line) {
    // The order must match that of AccountFigureLabels, and all four pointers must be set.
    const Money values[] = {line.day, line.month, line.forecast, line.balance};
    for (size_t i = 0; i < 4; ++i) labels[i]->setMoney(values[i]);
}

RowSource rowsOf(vkd::db::Query& query, const QStringList& money, const QStringList& dates) {
    // The source keeps a pointer to the query, which must stay alive and open until the last row
    // is taken. The row is built before next() moves on, and the query cannot be read again from
    // its start through this source.
    return [q = &query, layout = vkd::reports::RowLayout(query, money, dates)]() -> std::optional<Row> {
        if (q->eof()) return std::nullopt;
        Row row = layout.row(*q);
        q->next();
        return row;
    };
}

RowSource rowsOf(const std::vector<Row>& rows) {
    // Only the position is the source's own; the list is the caller's and must outlive it
    // unchanged. Each new source starts at the first row.
    return [list = &rows, i = size_t(0)]() mutable -> std::optional<Row> {
        if (i >= list->size()) return std::nullopt;
        return (*list)[i++];
    };
}

}  // namespace vkd::statements
