/*
 * Prints the cash flow movement by movement, with a line of totals after each date and one at the
 * end. The detail event adds the four amounts of each row to totals_, which is cleared only at the
 * start of a run. The date footer thus shows figures accumulated up to that date, and the balance
 * in them builds on the opening value typed in the dialog.
 */
#include "statements/uqr_fluxo_detalhado.h"

#include "shell/CurrencyEdit.h"
#include "statements/R_fluxo.h"

using namespace vkd::report;
using vkd::Money;

namespace {

// Each column begins one unit after the last one ends, as 91 + 19 = 110 is followed by 111, and
// the final one closes at 190. The amount labels take their places from here.
const std::vector<vkd::reports::ListingColumn> kHeads = {
    {QStringLiteral("F_DAT"), QStringLiteral("DATA"), 0, 16},
    {QStringLiteral("F_DES"), QStringLiteral("CLIENTE/FORNECEDOR"), 17, 52},
    {QStringLiteral("F_DOC"), QStringLiteral("DOCUMENTO"), 70, 20},
    {QStringLiteral("F_VL1"), QStringLiteral("RECEBIDAS"), 91, 19},
    {QStringLiteral("F_VL2"), QStringLiteral("A RECEBER"), 111, 19},
    {QStringLiteral("F_VL3"), QStringLiteral("PAGAS"), 131, 19},
    {QStringLiteral("F_VL4"), QStringLiteral("A PAGAR"), 151, 19},
    {QStringLiteral("saldo"), QStringLiteral("SALDO"), 171, 19},
};
// The first four share their index with amounts_ and totals_, and showTotals relies on that order
// for its signs. The fifth is the balance, which is computed and not read from the rows.
const QString kValues[] = {QStringLiteral("F_VL1"), QStringLiteral("F_VL2"), QStringLiteral("F_VL3"),
                           QStringLiteral("F_VL4"), QStringLiteral("saldo")};
const QString kDetailLabels[] = {QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("v3"), QStringLiteral("v4")};

}  // namespace

// The columns requested leave out "saldo", which has a head but no field in the rows.
Tqr_fluxo_detalhado::Tqr_fluxo_detalhado(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run)
    : FluxoReport(dialog, std::move(run), QStringLiteral("Fluxo de Caixa (Detalhado)"), kHeads, 91,
                  {QStringLiteral("F_DAT"), QStringLiteral("F_DES"), QStringLiteral("F_DOC"), QStringLiteral("F_VL1"),
                   QStringLiteral("F_VL2"), QStringLiteral("F_VL3"), QStringLiteral("F_VL4")}) {
    // The footer comes at each change of F_DAT, so one line per date depends on the rows arriving
    // in date order.
    Group& grupo = Relat.addGroup(QStringLiteral("grupo"), QStringLiteral("F_DAT"));
    grupo.header().name = QStringLiteral("grupo");
    grupo.footer().name = QStringLiteral("subsub");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("F_DAT"), {0, 0.3, 16, 4}, QStringLiteral("F_DAT"), QStringLiteral("dd/mm/yyyy"));
    detail.addField(QStringLiteral("F_DES"), {17, 0.3, 52, 4}, QStringLiteral("F_DES"));
    detail.addField(QStringLiteral("F_DOC"), {70, 0.3, 20, 4}, QStringLiteral("F_DOC"));
    // The pointers are kept so that detail rows need no search by name.
    for (int i = 0; i < 4; ++i) amounts_[size_t(i)] = &amountLabel(detail, kDetailLabels[i], kValues[i], 0.3);

    Band& subsub = grupo.footer();
    subsub.height = 6;
    subsub.addShape({91, 0, 99, 0.6}, ShapeKind::HorizontalLine);
    subsub.addLabel(QStringLiteral("QRLabel21"), {17, 1, 60, 4}, QStringLiteral("TOTAL ATÉ ESTA DATA")).setBold();
    for (int i = 0; i < 5; ++i) amountLabel(subsub, QStringLiteral("s%1").arg(i + 1), kValues[i], 1).setBold();

    Band& resumo = Relat.addBand(BandKind::Summary, 8, QStringLiteral("QRBand2"));
    resumo.addShape({91, 0.5, 99, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel22"), {17, 2, 60, 4}, QStringLiteral("TOTAL")).setBold();
    for (int i = 0; i < 5; ++i) amountLabel(resumo, QStringLiteral("tot%1").arg(i + 1), kValues[i], 2).setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    subsub.beforePrint = [this](BandEvent& e) { subsubBeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_fluxo_detalhado::RelatBeforePrint(ReportEvent&) {
    fillHeader();
    // Only the group's footer is wanted, so its header is given no height.
    Relat.bandNamed(QStringLiteral("grupo")).height = 0;
    for (Money& t : totals_) t = Money();
}

void Tqr_fluxo_detalhado::detalhesBeforePrint(BandEvent& e) {
    for (int i = 0; i < 4; ++i) {
        const Money v = toMoney(values_.value(e.row(), i));
        showIfNotZero(*amounts_[size_t(i)], v);
        // Added even when the cell was left blank, which changes nothing for a zero.
        totals_[i] += v;
    }
}

void Tqr_fluxo_detalhado::showTotals(Band& band, const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    for (int i = 0; i < 4; ++i) band.find(p + QString::number(i + 1))->setMoney(totals_[i]);
    // Opening balance plus received and receivable, less paid and payable. With 1000 to start, 200
    // and 300 in, 150 and 50 out, it shows 1300.
    band.find(p + u'5')->setMoney(dialog_.val->Value() + totals_[0] + totals_[1] - totals_[2] - totals_[3]);
}

// The totals are deliberately not cleared here, as the line states the position up to the date and
// not the date's own movement.
void Tqr_fluxo_detalhado::subsubBeforePrint(BandEvent& e) { showTotals(e.band, "s"); }

// Nothing is added after the last date's footer, so this line repeats its figures. With no rows
// the balance equals the opening value.
void Tqr_fluxo_detalhado::QRBand2BeforePrint(BandEvent& e) { showTotals(e.band, "tot"); }
