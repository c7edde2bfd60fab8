/*
 * Prints one line per row of the cash flow run and a closing line of totals. The constructor lays
 * out both bands and hooks the handlers below to them. RelatBeforePrint clears totals_ when the
 * report starts, detalhesBeforePrint adds each row to it, and QRBand2BeforePrint shows it, so the
 * summary depends on the detail lines having gone first.
 */
#include "statements/uqr_fluxo_resumido.h"

#include "statements/CashFlowRun.h"

using namespace vkd::report;
using vkd::Money;

namespace {

const std::vector<vkd::reports::ListingColumn> kHeads = {
    {QStringLiteral("F_DAT"), QStringLiteral("DATA"), 0, 25},
    {QStringLiteral("F_VL1"), QStringLiteral("RECEBIDOS"), 26, 25},
    {QStringLiteral("F_VL2"), QStringLiteral("A RECEBER"), 52, 25},
    {QStringLiteral("F_VL3"), QStringLiteral("A PAGAR"), 78, 25},
    {QStringLiteral("F_VL4"), QStringLiteral("PAGAS"), 104, 25},
    {QStringLiteral("F_VL5"), QStringLiteral("SALDO NO DIA"), 130, 25},
    {QStringLiteral("F_VL6"), QStringLiteral("SALDO ACUMULADO"), 156, 34},
};

QString valueField(int i) { return QStringLiteral("F_VL%1").arg(i); }

}  // namespace

Tqr_fluxo_resumido::Tqr_fluxo_resumido(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run)
    : FluxoReport(dialog, std::move(run), QStringLiteral("Fluxo de Caixa (Resumido)"), kHeads, 26,
                  {QStringLiteral("F_DAT"), QStringLiteral("F_VL1"), QStringLiteral("F_VL2"), QStringLiteral("F_VL3"),
                   QStringLiteral("F_VL4"), QStringLiteral("F_VL5"), QStringLiteral("F_VL6")}) {
    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("F_DAT"), {0, 0.3, 16, 4}, QStringLiteral("F_DAT"), QStringLiteral("dd/mm/yyyy"));
    detail.addLabel(QStringLiteral("dia"), {17, 0.3, 9, 4}, QString());
    for (int i = 1; i <= 6; ++i) amountLabel(detail, QStringLiteral("v%1").arg(i), valueField(i), 0.3);

    Band& resumo = Relat.addBand(BandKind::Summary, 8, QStringLiteral("QRBand2"));
    resumo.addShape({26, 0.5, 164, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel22"), {0, 2, 26, 4}, QStringLiteral("TOTAL")).setBold();
    // F_VL6 gets no total because it is already cumulative: daily balances of 10 and 5 give
    // running balances of 10 and 15, and their sum of 25 would mean nothing.
    for (int i = 1; i <= 5; ++i) amountLabel(resumo, QStringLiteral("tot%1").arg(i), valueField(i), 2).setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_fluxo_resumido::RelatBeforePrint(ReportEvent&) {
    fillHeader();
    // Without this reset, printing the same object again would add to the totals of the print
    // before.
    for (Money& t : totals_) t = Money();
}

void Tqr_fluxo_resumido::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("dia"))->setText(vkd::statements::weekdayText(e.value(QStringLiteral("F_DAT")).toDate()));
    for (int i = 1; i <= 6; ++i) {
        const Money v = e.money(valueField(i));
        showIfNotZero(e.band, QStringLiteral("v%1").arg(i), v);
        // totals_ has five slots counted from 0, so F_VL1 goes to totals_[0] and F_VL5 to
        // totals_[4]; F_VL6 would write past its end.
        if (i <= 5) totals_[i - 1] += v;
    }
}

void Tqr_fluxo_resumido::QRBand2BeforePrint(BandEvent& e) {
    for (int i = 1; i <= 5; ++i) e.band.find(QStringLiteral("tot%1").arg(i))->setMoney(totals_[i - 1]);
}
