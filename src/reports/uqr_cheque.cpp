/*
 * Lists the cheques chosen in the dialog and adds up their amounts. RelatBeforePrint takes a copy
 * of the dialog's list into cheques_ and makes one row per cheque, carrying the cheque's position
 * under INDEX. DetailBand1BeforePrint uses that position to get back to the full cheque for the
 * columns that depend on the layout, and adds its amount to total_, which QRBand2BeforePrint
 * prints at the end. cheques_ must therefore stay unchanged while the report prints.
 */
#include "reports/uqr_cheque.h"

#include "reports/ListingPage.h"
#include "reports/R_cheque.h"
#include "shell/CharEdit.h"

#include <QLabel>
#include <QRadioButton>

using namespace vkd::report;
using namespace vkd::reports;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");
const QString kDateMask = QStringLiteral("dd/mm/yyyy");

// Names that start with "C_" are read straight from the row; the others are labels filled by
// DetailBand1BeforePrint. "fornec" has no heading of its own, as it shares the one of C_FO.
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("C_DE"), QStringLiteral("EMISSÃO"), 0, 17},
    {QStringLiteral("C_ND"), QStringLiteral("DOCUMENTO"), 18, 25},
    {QStringLiteral("C_FO"), QStringLiteral("FORNECEDOR"), 44, 22},
    {QStringLiteral("fornec"), QString(), 56, 54},
    {QStringLiteral("vlr1"), QStringLiteral("VALOR"), 111, 20},
    {QStringLiteral("ven1"), QStringLiteral("VENCIMENTO"), 132, 19.5},
    {QStringLiteral("pag1"), QStringLiteral("PAGAMENTO"), 152, 19.5},
    {QStringLiteral("C_NU"), QStringLiteral("CHEQUE"), 172, 18},
};

}  // namespace

Tqr_cheque::Tqr_cheque(const Tvkd_cheque& dialog) : Relat(QStringLiteral("Cheques Emitidos")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    // The name "QRLabel1" is passed again to fillListingHeader, so the two calls must agree.
    addListingHeader(Relat, QStringLiteral("CHEQUES EMITIDOS - BANCO"), kColumns, 17, QStringLiteral("QRLabel1"));
    Element& subtitle = Relat.element(QStringLiteral("subtitulo"));
    // Right-aligned up to 92, while the bank label starts at 93, so that both read as one line.
    subtitle.rect = {28, 5, 64, 6};
    subtitle.alignRight().setPointSize(11);
    Relat.bandNamed(QStringLiteral("cabecalho"))
        .addLabel(QStringLiteral("banco"), {93, 5.5, 57, 5}, QString())
        .setBold()
        .setPointSize(9);
    Relat.element(QStringLiteral("h_vlr1")).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, 5, QStringLiteral("DetailBand1"));
    for (const ListingColumn& c : kColumns) {
        // The heading of C_FO is 22 wide and would reach 66, over the supplier name that starts at
        // 56. The code itself gets 12, from 44 to 56, and ends where the name begins.
        const QRectF at{c.x, 0.5, c.field == u"C_FO" ? 12 : c.width, 4};
        if (c.field.startsWith(u"C_"))
            d.addField(c.field, at, c.field, c.field == u"C_DE" ? kDateMask : QString());
        else
            d.addLabel(c.field, at, QString());
    }
    Relat.element(QStringLiteral("vlr1")).alignRight();

    Band& resumo = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand2"));
    resumo.addShape({111, 0.3, 20, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel_total"), {80, 1.5, 25, 4}, QStringLiteral("TOTAL:")).setBold();
    // Ends at 131 like the VALOR column (111 + 20), so the total stands under the amounts.
    resumo.addLabel(QStringLiteral("valor"), {105, 1.5, 26, 4}, QString()).alignRight().setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { DetailBand1BeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_cheque::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat, QStringLiteral("QRLabel1"));
    total_ = Money();
    Relat.element(QStringLiteral("banco")).setText(dialog_.banco->text() + QStringLiteral("  ") + dialog_.des_ban->text());
    cheques_ = dialog_.listedCheques();
    std::vector<Row> rows;
    rows.reserve(cheques_.size());
    for (size_t i = 0; i < cheques_.size(); ++i) {
        const IssuedCheque& c = cheques_[i];
        Row r;
        r.insert(QStringLiteral("C_DE"), c.date);
        r.insert(QStringLiteral("C_ND"), c.document);
        r.insert(QStringLiteral("C_FO"), c.supplier);
        r.insert(QStringLiteral("C_NU"), c.number);
        r.insert(QStringLiteral("C_VA"), moneyValue(c.amount));
        // The link back to cheques_: the first cheque gets 0, the second 1, and so on.
        r.insert(QStringLiteral("INDEX"), qulonglong(i));
        rows.push_back(std::move(r));
    }
    Relat.setRows(std::move(rows));
}

void Tqr_cheque::DetailBand1BeforePrint(BandEvent& e) {
    const IssuedCheque& c = cheques_.at(size_t(e.value(QStringLiteral("INDEX")).toULongLong()));
    Element& fornec = *e.band.find(QStringLiteral("fornec"));
    Element& ven1 = *e.band.find(QStringLiteral("ven1"));
    Element& pag1 = *e.band.find(QStringLiteral("pag1"));
    // The elements are reused from line to line. Without this reset, a cheque with no supplier
    // name would show the name of the line before.
    for (Element* l : {&fornec, &ven1, &pag1}) l->setText(QStringLiteral(" "));
    if (dialog_.analytic()) {
        if (const QString name = c.firstSupplierName(); !name.isEmpty()) fornec.setText(name);
        pag1.setValue(c.date, kDateMask);
    } else {
        // The summary layout names the suppliers of the whole cheque and leaves the payment column
        // blank.
        fornec.setText(QStringLiteral(" ") + c.supplierList());
    }
    e.band.find(QStringLiteral("vlr1"))->setMoney(c.amount, kMoneyMask);
    total_ += c.amount;
}

// Relies on RelatBeforePrint having zeroed total_ and on the detail lines having added to it
// since.
void Tqr_cheque::QRBand2BeforePrint(BandEvent& e) { e.band.find(QStringLiteral("valor"))->setMoney(total_, kMoneyMask); }
