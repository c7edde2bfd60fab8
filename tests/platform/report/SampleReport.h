/*
 * Provides a ready-made bank listing for the render tests. The constructor defines the bands,
 * hooks up the events that add up the amounts, and generates the rows by formula, so a test can
 * work out any expected figure. Nothing is summed until the report is laid out: the events then
 * fill subtotal and total and write them into labels that start empty. Because those events point
 * back to the object, it has to stay in place for as long as its report is used.
 */
#pragma once

#include "ReportFixtures.h"

#include <memory>

namespace vkd::report::test {

// A listing as the report forms build them: page header with company,
// product, subtitle, date and page number; shaded column heads; a group per
// bank class with a subtotal footer; red negative amounts; a grand total; a
// page footer on every sheet.
struct SampleListing {
    std::unique_ptr<Report> report = std::make_unique<Report>(QStringLiteral("Cadastro de Bancos"));
    // Running sums kept by the events below. After a layout, total holds the grand total, while
    // subtotal is back at zero once the last group footer has printed.
    Money subtotal, total;

    explicit SampleListing(int rows) {
        Report& r = *report;
        Band& head = r.addBand(BandKind::PageHeader, 27, QStringLiteral("cabecalho"));
        head.addLabel(QStringLiteral("empresa"), {0, 0, 120, 5}, QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA")).setBold().setPointSize(10);
        head.addLabel(QStringLiteral("produto"), {0, 5, 60, 4}, QStringLiteral("Quovantila"));
        head.addLabel(QStringLiteral("subtitulo"), {60, 5, 70, 5}, QStringLiteral("Bancos")).alignCenter().setBold().setPointSize(11);
        head.addLabel(QStringLiteral("fabricante"), {130, 0, 60, 4}, QStringLiteral("TRALVIN SOFTWARE")).alignRight();
        head.addLabel(QStringLiteral("l_emissao"), {150, 5, 18, 4}, QStringLiteral("Emissão:"));
        head.addSystemData(QStringLiteral("emissao"), {168, 5, 22, 4}, SystemField::Date).alignRight();
        head.addLabel(QStringLiteral("l_pagina"), {150, 9, 18, 4}, QStringLiteral("Página:"));
        head.addSystemData(QStringLiteral("pagina"), {168, 9, 22, 4}, SystemField::PageNumber).alignRight();
        head.addShape({0, 14, 190, 1}, ShapeKind::HorizontalLine);
        // The shaded strip runs from 17 to 25 mm and encloses the column heads, which lie at 19 to
        // 23 mm.
        Element& shade = head.addShape({0, 17, 190, 8}, ShapeKind::Rectangle);
        shade.setBackground(15262695);
        shade.penWidth = 0.1;
        head.addLabel(QStringLiteral("h_cod"), {2, 19, 20, 4}, QStringLiteral("CÓDIGO")).setBold();
        head.addLabel(QStringLiteral("h_des"), {25, 19, 80, 4}, QStringLiteral("DESCRIÇÃO")).setBold();
        head.addLabel(QStringLiteral("h_dat"), {110, 19, 25, 4}, QStringLiteral("ABERTURA")).setBold();
        head.addLabel(QStringLiteral("h_sal"), {150, 19, 38, 4}, QStringLiteral("SALDO")).setBold().alignRight();

        // Groups by the value of B_NE, while the header prints the readable CLASSE. Rows of one
        // class must therefore follow one another, as the loop below produces them.
        Group& g = r.addGroup(QStringLiteral("classe"), QStringLiteral("B_NE"));
        g.header().name = QStringLiteral("grupo");
        g.header().height = 7;
        g.header().addField(QStringLiteral("classe"), {2, 2, 80, 4}, QStringLiteral("CLASSE")).setBold();
        g.footer().name = QStringLiteral("subtotal");
        g.footer().height = 7;
        g.footer().addShape({110, 0.5, 80, 0.5}, ShapeKind::HorizontalLine);
        g.footer().addLabel(QStringLiteral("l_sub"), {110, 1.5, 40, 4}, QStringLiteral("Subtotal"));
        // Left empty here; the footer's before-print event writes the subtotal into it.
        g.footer().addLabel(QStringLiteral("sub"), {150, 1.5, 38, 4}, {}).alignRight().setBold();

        Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
        d.addField(QStringLiteral("cod"), {2, 0.5, 20, 4}, QStringLiteral("B_CO"));
        d.addField(QStringLiteral("des"), {25, 0.5, 80, 4}, QStringLiteral("B_DE"));
        d.addField(QStringLiteral("dat"), {110, 0.5, 25, 4}, QStringLiteral("B_DAT"), QStringLiteral("dd/mm/yyyy"));
        d.addField(QStringLiteral("sal"), {150, 0.5, 38, 4}, QStringLiteral("B_SAL"), QStringLiteral("#,##0.00")).alignRight();

        Band& sum = r.addBand(BandKind::Summary, 9, QStringLiteral("sumario"));
        sum.addShape({0, 1, 190, 7}, ShapeKind::TopAndBottom);
        sum.addLabel(QStringLiteral("l_tot"), {2, 2.5, 60, 4}, QStringLiteral("TOTAL GERAL")).setBold();
        sum.addLabel(QStringLiteral("tot"), {150, 2.5, 38, 4}, {}).alignRight().setBold();

        Band& foot = r.addBand(BandKind::PageFooter, 6, QStringLiteral("rodape"));
        foot.addShape({0, 0, 190, 1}, ShapeKind::HorizontalLine);
        foot.addLabel(QStringLiteral("rod"), {0, 1.5, 190, 4}, QStringLiteral("Quovantila - Cadastro de Bancos")).alignCenter().setPointSize(7);

        // Clears both sums when a run starts, so laying out the same report again doesn't add to
        // the earlier figures. This event and those below capture this, so the listing must be
        // neither moved nor destroyed before its last layout.
        r.beforePrint = [this](ReportEvent&) { subtotal = total = Money(); };
        d.beforePrint = [this](BandEvent& e) {
            const Money v = e.money(QStringLiteral("B_SAL"));
            subtotal += v;
            total += v;
            // The colour is set on both branches because the element is reused for the next row:
            // without the 0, the rows after a negative amount would stay red.
            e.report().element(QStringLiteral("sal")).setColor(v.isNegative() ? 255 : 0);
        };
        g.footer().beforePrint = [this](BandEvent& e) { e.report().element(QStringLiteral("sub")).setMoney(subtotal); };
        // The reset waits until the footer has printed, so the label gets the full sum first and
        // the next group starts from zero. The grand total is left alone.
        g.footer().afterPrint = [this](BandEvent&) { subtotal = Money(); };
        sum.beforePrint = [this](BandEvent& e) { e.report().element(QStringLiteral("tot")).setMoney(total); };

        std::vector<Row> data;
        for (int i = 1; i <= rows; ++i) {
            // Integer division puts the first third in class E: 33 of 100 rows, then 67 in class
            // N. With fewer than three rows there is no class E, and so just one group.
            const bool exclusive = i <= rows / 3;
            // Amounts grow with the row number, and multiples of five are negative: row 1 gives
            // 123457 cents, row 5 gives -617281. The widening to 64 bits comes before the product,
            // which would overflow an int from about row 17,395.
            const int64_t cents = (i % 5 == 0 ? -1 : 1) * (int64_t(i) * 123456 + 1);
            // The code and name carry the row number padded to three digits, and the date is that
            // many days after 1 January 2024. Money counts in hundredths of a cent here, hence
            // cents x 100: 123457 becomes 12345700 units, or 1,234.57.
            data.push_back(row({{"B_NE", exclusive ? "E" : "N"},
                                {"CLASSE", exclusive ? QStringLiteral("Bancos exclusivos") : QStringLiteral("Bancos normais")},
                                {"B_CO", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                {"B_DE", QStringLiteral("Banco %1 Agência Centro").arg(i, 3, 10, QLatin1Char('0'))},
                                {"B_DAT", QDate(2024, 1, 1).addDays(i)},
                                {"B_SAL", moneyValue(Money::fromUnits(cents * 100))}}));
        }
        r.setRows(std::move(data));
    }
};

}  // namespace vkd::report::test
