/*
 * Lists the day's transfers, one line each, with the paying-in bank beside the drawing bank and a
 * total at the end. RelatBeforePrint clears the total and supplies the rows, the detail handler
 * adds each row's amount, and the summary handler writes the sum once the rows are done. Most
 * columns are filled straight from the row by field name; code only sets the title and the total.
 */
#include "statements/uqr_caixa2.h"

#include "shell/Generic.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaReads.h"
#include "statements/CaixaTexts.h"

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

Tqr_caixa2::Tqr_caixa2(const CaixaChoices& choices, CaixaReads& reads) : choices_(choices), reads_(reads) {
    setUpCaixaReport(Relat);
    Band& title = Relat.addBand(BandKind::Title, 22, QStringLiteral("QRBand1"));
    title.addLabel(QStringLiteral("titulo"), {0, 2, 190, 6}, {}).alignCenter().setBold().setPointSize(11);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 9, 80, 4}, QStringLiteral("BANCO DE DEPÓSITO")).setBold();
    title.addLabel(QStringLiteral("QRLabel2"), {82, 9, 80, 4}, QStringLiteral("BANCO DE SAQUE")).setBold();
    addCaixaHeads(title, 14, {{QStringLiteral("h_cod1"), QStringLiteral("COD"), 0, 10},
                              {QStringLiteral("h_des1"), QStringLiteral("DESCRIÇÃO"), 11, 70},
                              {QStringLiteral("h_cod2"), QStringLiteral("COD"), 82, 10},
                              {QStringLiteral("h_des2"), QStringLiteral("DESCRIÇÃO"), 93, 60},
                              {QStringLiteral("h_doc"), QStringLiteral("DOCUMENTO"), 154, 16},
                              {QStringLiteral("h_val"), QStringLiteral("VALOR"), 170, 20, true}});

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("T_BAD"), {0, 0.3, 10, 4}, QStringLiteral("T_BAD"));
    detail.addField(QStringLiteral("ban1"), {11, 0.3, 70, 4}, QStringLiteral("BAN1"));
    detail.addField(QStringLiteral("T_BAS"), {82, 0.3, 10, 4}, QStringLiteral("T_BAS"));
    detail.addField(QStringLiteral("ban2"), {93, 0.3, 60, 4}, QStringLiteral("BAN2"));
    detail.addField(QStringLiteral("T_DOC"), {154, 0.3, 16, 4}, QStringLiteral("T_DOC"));
    detail.addField(QStringLiteral("T_VAL"), {170, 0.3, 20, 4}, QStringLiteral("T_VAL"), QStringLiteral("#,##0.00"))
        .alignRight();

    Band& summary = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand3"));
    summary.addShape({170, 0.3, 20, 0.6}, ShapeKind::HorizontalLine);
    // This figure starts at 168 and is 22 wide, so it ends at 190 like the amounts above it, with
    // a little more room for a larger sum.
    tot_ = &addFigure(summary, QStringLiteral("tot"), 168, 22);
    tot_->rect.moveTop(1.5);

    // The handlers capture this, so the object must not be moved or copied while its report is in
    // use.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_caixa2::RelatBeforePrint(ReportEvent& event) {
    // The detail handler only ever adds, so without this a second run would start from the
    // previous total.
    total_ = Money();
    Relat.element(QStringLiteral("titulo")).setText(caixa::texts::TituloTransferencias + choices_.dateText + u')');
    vkd::db::Query& q = reads_.transfers();
    // Without a transfer the report is not printed; the check leaves the query on its first record
    // for the source.
    event.print = !q.eof();
    Relat.setSource(rowsOf(q, {QStringLiteral("T_VAL")}, {QStringLiteral("T_DAT")}));
}

// Position 0 is T_VAL, the only name columns_ holds.
void Tqr_caixa2::detalhesBeforePrint(BandEvent& e) { total_ += vkd::report::toMoney(columns_.value(e.row(), 0)); }

void Tqr_caixa2::QRBand3BeforePrint(BandEvent&) { tot_->setMoney(total_); }
