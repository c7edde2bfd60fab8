/*
 * Summarises instalments by due date and account from a single grouped query. Each detail row adds
 * its sums to the day's and the grand totals; the date's footer prints the day's totals and clears
 * them, and the summary prints the grand ones. The detailed and summarised layouts share this path
 * and differ in captions, weight and whether detail lines print. The sums depend on the detail
 * handler running for every row, printed or not.
 */
#include "reports/uqr_resumo_por_venc.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_resumo_por_venc.h"
#include "reports/RangeFilter.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

using namespace vkd::report;
using namespace vkd::reports;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");
// The module's chart of accounts is kept under company "001".
const QString kChartCompany = QStringLiteral("001");
// Each column is wrapped in COALESCE because one null would make the whole expression null, and
// SUM would then leave that instalment out. The same text serves both sums of the query, so the
// paid amount is always worked out like the total.
const QString kNet = QStringLiteral(
    "COALESCE(D_VAL, 0) + COALESCE(D_JUR, 0) - COALESCE(D_DSC, 0) - COALESCE(D_MUL, 0)");

// The three amounts of a line, footer or total: TOTAL always; PAGOS only
// when above zero; A PAGAR only when it is not nil.
void showAmounts(Band& band, const QString& total, const QString& paid, const QString& toPay, Money sum,
                 Money paidSum) {
    // With a sum of 300.00 and 120.00 paid, the boxes show 300.00, 120.00 and 180.00; with all
    // 300.00 paid the last one is blank. The blanks are set explicitly because a box keeps what
    // the previous row put in it. The three names must belong to the band passed in.
    band.find(total)->setMoney(sum, kMoneyMask);
    Element& p = *band.find(paid);
    if (paidSum > Money())
        p.setMoney(paidSum, kMoneyMask);
    else
        p.setText(QString());
    Element& rest = *band.find(toPay);
    if (sum != paidSum)
        rest.setMoney(sum - paidSum, kMoneyMask);
    else
        rest.setText(QString());
}

// Qt numbers the days from Monday = 1 to Sunday = 7, and this turns them into Sunday = 1 to
// Saturday = 7: Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and Saturday 6 % 7 + 1 = 7.
QString weekday(const QDate& d) { return Dia_Semana(d.dayOfWeek() % 7 + 1); }

}  // namespace

// Builds the bands with empty boxes, as the texts depend on the dialog's choices and are set when
// the report runs. The detail, footer and summary boxes repeat the positions of the heads, so a
// column is moved in all four places.
Tqr_resumo_por_venc::Tqr_resumo_por_venc(const Tvkd_resumo_por_venc& dialog)
    : Relat(QStringLiteral("Resumo de Compromissos por Vencimento")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    const std::vector<ListingColumn> heads = {
        {QStringLiteral("lb1"), QString(), 0, 20},
        {QStringLiteral("lb2"), QString(), 22, 80},
        {QStringLiteral("total"), QStringLiteral("TOTAL"), 104, 28},
        {QStringLiteral("pagos"), QStringLiteral("PAGOS"), 133, 28},
        {QStringLiteral("apagar"), QStringLiteral("A PAGAR"), 162, 28},
    };
    addListingHeader(Relat, QStringLiteral("RESUMO DE COMPROMISSOS POR VENCIMENTO"), heads);
    // The column heads keep the names the dialog's layout sets.
    Relat.element(QStringLiteral("h_lb1")).name = QStringLiteral("lb1");
    Relat.element(QStringLiteral("h_lb2")).name = QStringLiteral("lb2");
    for (const char* h : {"h_total", "h_pagos", "h_apagar"}) Relat.element(QString::fromLatin1(h)).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    d.addLabel(QStringLiteral("cp1"), {0, 0.3, 20, 4}, QString());
    d.addLabel(QStringLiteral("cp2"), {22, 0.3, 80, 4}, QString());
    d.addLabel(QStringLiteral("v1"), {104, 0.3, 28, 4}, QString()).alignRight();
    d.addLabel(QStringLiteral("v2"), {133, 0.3, 28, 4}, QString()).alignRight();
    d.addLabel(QStringLiteral("v3"), {162, 0.3, 28, 4}, QString()).alignRight();

    // The group is there for its footer. Its header has no height and merely marks the change of
    // D_VEN.
    Group& grupo = Relat.addGroup(QStringLiteral("grupo"), QStringLiteral("D_VEN"));
    grupo.header().name = QStringLiteral("grupo");
    grupo.header().height = 0;
    Band& subsub = grupo.footer();
    subsub.name = QStringLiteral("subsub");
    subsub.height = 5.5;
    subsub.addLabel(QStringLiteral("subtotal0"), {0, 0.8, 20, 4}, QString());
    subsub.addLabel(QStringLiteral("subtotal1"), {22, 0.8, 80, 4}, QString());
    subsub.addLabel(QStringLiteral("st1"), {104, 0.8, 28, 4}, QString()).alignRight();
    subsub.addLabel(QStringLiteral("st2"), {133, 0.8, 28, 4}, QString()).alignRight();
    subsub.addLabel(QStringLiteral("st3"), {162, 0.8, 28, 4}, QString()).alignRight();

    Band& resumo = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand2"));
    resumo.addShape({104, 0.3, 86, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel_total"), {22, 1.5, 60, 4}, QStringLiteral("TOTAL GERAL")).setBold();
    resumo.addLabel(QStringLiteral("g1"), {104, 1.5, 28, 4}, QString()).alignRight().setBold();
    resumo.addLabel(QStringLiteral("g2"), {133, 1.5, 28, 4}, QString()).alignRight().setBold();
    resumo.addLabel(QStringLiteral("g3"), {162, 1.5, 28, 4}, QString()).alignRight().setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    subsub.beforePrint = [this](BandEvent& e) { subsubBeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_resumo_por_venc::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    // Cleared before any row is set, since the detail handler only ever adds to them.
    dayTotal_ = dayPaid_ = total_ = paid_ = Money();
    const bool detailed = dialog_.detailed();
    // In the summarised layout the first column holds the weekday and the second the due date, so
    // the heads change along with the footers' content.
    Relat.element(QStringLiteral("lb1")).setText(detailed ? QStringLiteral("CONTA") : QStringLiteral("SEM"));
    Relat.element(QStringLiteral("lb2"))
        .setText(detailed ? QStringLiteral("DESCRIÇÃO") : QStringLiteral("DATA DE VENCIMENTO"));
    Relat.bandNamed(QStringLiteral("grupo")).height = 0;

    RangeFilter f({QStringLiteral("D_VEN"), QStringLiteral("D_FOR"), QStringLiteral("D_BAN"), QStringLiteral("D_CON")});
    f.dateRange(QStringLiteral("D_VEN"), dialog_.dat1->text(), dialog_.dat2->text())
        .supplierRange(QStringLiteral("D_FOR"), dialog_.fornec1->text(), dialog_.fornec2->text())
        .codeRange(QStringLiteral("D_BAN"), dialog_.ban1->text(), dialog_.ban2->text())
        .codeRange(QStringLiteral("D_CON"), dialog_.con1->text(), dialog_.con2->text());
    // Stays empty when neither case below applies, and then open and paid instalments are both
    // listed. The filter goes by D_PAG, while the PAGOS sum goes by D_STA.
    QString situation;
    if (dialog_.situation() == DocumentSituation::Open) situation = QStringLiteral(" AND D_PAG IS NULL");
    if (dialog_.situation() == DocumentSituation::Paid) situation = QStringLiteral(" AND D_PAG IS NOT NULL");

    // Each line's total and paid amount are sums of this one statement.
    vkd::db::Query q;
    // Returns one row per due date and account, with the total and the part whose D_STA is '1'. An
    // instalment in another state adds 0 to PAGOS but still counts in TOTAL.
    q.add(QStringLiteral("SELECT D_EMP, D_VEN, D_CON, C_DE, SUM(") + kNet + QStringLiteral(") AS TOTAL,"));
    q.add(QStringLiteral("  SUM(CASE WHEN D_STA = '1' THEN ") + kNet + QStringLiteral(" ELSE 0 END) AS PAGOS"));
    // As an inner join, this keeps only instalments whose account is in the chart, and the others
    // enter none of the totals. The chart's company is bound apart from the company of the
    // instalments.
    q.add(QStringLiteral("FROM VKDDOCUM JOIN VKDCONTA ON C_EM = :PLANO AND C_CO = D_CON"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP") + f.conditions() + situation);
    // D_VEN has to come before the account in the order. The group breaks on each change of date,
    // so sorting by account first would scatter a date over several footers.
    q.add(QStringLiteral("GROUP BY D_EMP, D_VEN, D_CON, C_DE ORDER BY D_EMP, D_VEN, D_CON, C_DE"));
    q.bind(QStringLiteral("PLANO"), kChartCompany).bind(QStringLiteral("EMP"), empresa_atual.str());
    // The filter's conditions are already in the statement's text. Their values are bound here,
    // before the query is opened.
    f.bindTo(q);
    q.open();
    Relat.setRows(reportRows(q, {QStringLiteral("TOTAL"), QStringLiteral("PAGOS")}, {QStringLiteral("D_VEN")}));
}

void Tqr_resumo_por_venc::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("cp1"))->setText(e.value(QStringLiteral("D_CON")).toString());
    e.band.find(QStringLiteral("cp2"))->setText(e.value(QStringLiteral("C_DE")).toString());
    const Money sum = e.money(QStringLiteral("TOTAL")), paidSum = e.money(QStringLiteral("PAGOS"));
    showAmounts(e.band, QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"), sum, paidSum);
    dayTotal_ += sum;
    dayPaid_ += paidSum;
    total_ += sum;
    paid_ += paidSum;
    // The summarised layout prints the footers alone; the sums are taken all the same.
    e.print = dialog_.detailed();
}

// In the detailed layout this is a subtotal under its accounts, bold and captioned as the day's
// total. In the summarised one it is the date's only line, so it shows the weekday and plain date
// in normal weight.
void Tqr_resumo_por_venc::subsubBeforePrint(BandEvent& e) {
    const QDate due = e.value(QStringLiteral("D_VEN")).toDate();
    const bool detailed = dialog_.detailed();
    const QString date = due.toString(QStringLiteral("dd/MM/yyyy"));
    e.band.find(QStringLiteral("subtotal1"))->setText(detailed ? QStringLiteral("TOTAL NO DIA ") + date : date);
    e.band.find(QStringLiteral("subtotal0"))->setText(detailed ? QString() : weekday(due));
    showAmounts(e.band, QStringLiteral("st1"), QStringLiteral("st2"), QStringLiteral("st3"), dayTotal_, dayPaid_);
    for (const char* name : {"subtotal0", "subtotal1", "st1", "st2", "st3"})
        e.band.find(QString::fromLatin1(name))->setBold(detailed);
    // Must follow showAmounts: cleared earlier the footer would print zeros, and not cleared at
    // all the next date would include this one.
    dayTotal_ = dayPaid_ = Money();
}

// The grand totals were gathered by the detail handler and are not touched by the footers, so
// clearing the day's sums does not affect them.
void Tqr_resumo_por_venc::QRBand2BeforePrint(BandEvent& e) {
    showAmounts(e.band, QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3"), total_, paid_);
}
