/*
 * Builds and fills a landscape listing of bank transfers. The constructor lays out the page
 * header, detail and summary bands and ties their beforePrint events to the three methods. When
 * the report starts, the dialog's dates go into the subtitle and the query, the rows are handed to
 * the report and the running total is cleared. Each detail band then fills in the two bank names
 * and adds its value to that total, which the summary band prints. The total is therefore right
 * only if the events come in that order: report, details, summary.
 */
#include "reports/uqr_transferencias.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_transferencias.h"
#include "reports/RangeFilter.h"
#include "shell/Data.h"
#include "shell/Generic.h"

using namespace vkd::report;
using namespace vkd::reports;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// field, head, x, width (mm from the left margin)
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("T_DAT"), QStringLiteral("DATA"), 0, 20},
    {QStringLiteral("T_BAD"), QStringLiteral("BANCO"), 22, 12},
    {QStringLiteral("des1"), QStringLiteral("DESCRIÇÃO"), 35, 60},
    {QStringLiteral("T_BAS"), QStringLiteral("BANCO"), 97, 12},
    {QStringLiteral("des2"), QStringLiteral("DESCRIÇÃO"), 110, 60},
    {QStringLiteral("T_DOC"), QStringLiteral("DOCUMENTO"), 172, 22},
    {QStringLiteral("T_DES"), QStringLiteral("HISTÓRICO"), 195, 54},
    {QStringLiteral("T_VAL"), QStringLiteral("VALOR"), 251, 26},
};
constexpr double kWidth = 277;  // the body of an A4 landscape sheet
// Top of the tinted strip of headings. The group captions sit 1 mm below it and the column heads 6
// mm; the strip is 11 mm high and the band ends 2 mm under it, at 16 + 13 = 29.
constexpr double kHeadsTop = 16;

}  // namespace

Tqr_transferencias::Tqr_transferencias(const Tvkd_transferencias& dialog)
    : Relat(QStringLiteral("Transferências entre Bancos")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Relat.page.orientation = Orientation::Landscape;
    // The margins leave 297 - 2 × 10 = 277 mm across, which is kWidth and also where the last
    // column ends (251 + 26). A wider margin would push the value column out of the body.
    Relat.page.leftMargin = Relat.page.rightMargin = Relat.page.topMargin = Relat.page.bottomMargin = 10;

    Band& head = Relat.addBand(BandKind::PageHeader, kHeadsTop + 13, QStringLiteral("cabecalho"));
    head.addLabel(QStringLiteral("empresa"), {0, 0, 200, 5}, {}).setBold().setPointSize(10);
    head.addLabel(QStringLiteral("QRLabel3"), {200, 0, 77, 4}, {}).alignRight().setPointSize(7);
    head.addLabel(QStringLiteral("produto"), {0, 5, 28, 4}, QStringLiteral("Quovantila"));
    head.addLabel(QStringLiteral("subtitulo"), {28, 5, 200, 6}, {}).alignCenter().setBold().setPointSize(12);
    head.addLabel(QStringLiteral("l_emissao"), {235, 5, 18, 4}, QStringLiteral("Emissão:"));
    head.addSystemData(QStringLiteral("emissao"), {253, 5, 24, 4}, SystemField::Date).alignRight();
    head.addLabel(QStringLiteral("l_pagina"), {235, 9, 18, 4}, QStringLiteral("Página:"));
    head.addSystemData(QStringLiteral("pagina"), {253, 9, 24, 4}, SystemField::PageNumber).alignRight();
    head.addShape({0, 13.5, kWidth, 1}, ShapeKind::HorizontalLine);
    Element& strip = head.addShape({0, kHeadsTop, kWidth, 11}, ShapeKind::Rectangle);
    strip.setBackground(15262695);
    strip.penWidth = 0.1;
    // The three captions span pairs of columns and must follow any change in kColumns: this one
    // runs from 22 to 95 over T_BAD and des1, SAQUE from 97 to 170 over T_BAS and des2, DOCUMENTO
    // from 172 to 249 over T_DOC and T_DES.
    head.addLabel(QStringLiteral("h_deposito"), {22, kHeadsTop + 1, 73, 4}, QStringLiteral("DEPOSITO"))
        .alignCenter()
        .setBold();
    head.addLabel(QStringLiteral("h_saque"), {97, kHeadsTop + 1, 73, 4}, QStringLiteral("SAQUE")).alignCenter().setBold();
    head.addLabel(QStringLiteral("h_documento"), {172, kHeadsTop + 1, 77, 4}, QStringLiteral("DOCUMENTO"))
        .alignCenter()
        .setBold();
    // The heads are named after their fields, which is how h_T_VAL is found just below.
    for (const ListingColumn& c : kColumns)
        head.addLabel(QStringLiteral("h_") + c.field, {c.x, kHeadsTop + 6, c.width, 4}, c.heading).setBold();
    Relat.element(QStringLiteral("h_T_VAL")).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
    for (const ListingColumn& c : kColumns) {
        const QRectF at{c.x, 0.5, c.width, 4};
        // The bank names are plain labels that detalhesBeforePrint fills; the other columns are
        // bound to their query field. The test is case-sensitive and looks at the start, so T_DES
        // is not caught by it.
        if (c.field.startsWith(u"des"))
            d.addLabel(c.field, at, QString());
        else
            d.addField(c.field, at, c.field,
                       c.field == u"T_VAL"   ? kMoneyMask
                       : c.field == u"T_DAT" ? QStringLiteral("dd/mm/yyyy")
                                             : QString());
    }
    Relat.element(QStringLiteral("T_VAL")).alignRight();

    Band& resumo = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand2"));
    resumo.addShape({245, 0.3, 32, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel_total"), {215, 1.5, 28, 4}, QStringLiteral("TOTAL:")).setBold();
    resumo.addLabel(QStringLiteral("t1"), {245, 1.5, 32, 4}, QString()).alignRight().setBold();

    // The handlers capture this, so the object must stay alive and in place for as long as Relat
    // can print.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_transferencias::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    Relat.element(QStringLiteral("subtitulo"))
        .setText(QStringLiteral("Transferências entre Bancos no período de: ") + dialog_.dat1->text() +
                 QStringLiteral(" a ") + dialog_.dat2->text());
    // The filter serves twice: conditions() puts its text into the WHERE clause and bindTo()
    // supplies the values, so both calls must be made on the same query.
    RangeFilter period({QStringLiteral("T_DAT")});
    period.dateRange(QStringLiteral("T_DAT"), dialog_.dat1->text(), dialog_.dat2->text());

    // The banks' names come with the transfers: an unregistered bank of the
    // registry company leaves its name empty.
    vkd::db::Query q;
    // VKDBANCO is joined twice, as BD for the deposit and BS for the withdrawal, so its B_DE needs
    // two aliases. detalhesBeforePrint reads the names by these aliases.
    q.add(QStringLiteral("SELECT T_DAT, T_DOC, T_BAD, T_BAS, T_DES, T_VAL, BD.B_DE AS DES1, BS.B_DE AS DES2"));
    q.add(QStringLiteral("FROM VKDTRANS"));
    q.add(QStringLiteral("LEFT JOIN VKDBANCO BD ON BD.B_EM = :CAD AND BD.B_CO = T_BAD"));
    q.add(QStringLiteral("LEFT JOIN VKDBANCO BS ON BS.B_EM = :CAD AND BS.B_CO = T_BAS"));
    q.add(QStringLiteral("WHERE T_EMP = :EMP") + period.conditions());
    q.add(QStringLiteral("ORDER BY T_EMP, T_DAT, T_DOC"));
    // Two companies are at work: the bank names are looked up under empresa_cadastros, the
    // transfers under empresa_atual.
    q.bind(QStringLiteral("CAD"), empresa_cadastros.str()).bind(QStringLiteral("EMP"), empresa_atual.str());
    period.bindTo(q);
    q.open();
    Relat.setRows(reportRows(q, {QStringLiteral("T_VAL")}, {QStringLiteral("T_DAT")}));
    // Cleared at each start, so that a repeated run does not add to the former total.
    total_ = Money();
}

void Tqr_transferencias::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("des1"))->setText(e.value(QStringLiteral("DES1")).toString());
    e.band.find(QStringLiteral("des2"))->setText(e.value(QStringLiteral("DES2")).toString());
    total_ += e.money(QStringLiteral("T_VAL"));
}

void Tqr_transferencias::QRBand2BeforePrint(BandEvent& e) { e.band.find(QStringLiteral("t1"))->setMoney(total_, kMoneyMask); }
