/*
 * Lists instalments grouped by the order chosen in the dialog, with a subtotal per group and a
 * grand total. RelatBeforePrint points the group at the order's key column, opens a query limited
 * to the columns needed and attaches it as a source that is read while pages are laid out.
 * detalhesBeforePrint adds each net value to both subtotal_ and total_. The group footer prints
 * subtotal_ and clears it afterwards, while total_ runs on to the summary.
 */
#include "reports/uqr_docum.h"

#include "platform/db/Query.h"
#include "platform/report/ReadAhead.h"
#include "reports/DocumentSelection.h"
#include "reports/ListingPage.h"
#include "reports/R_docum.h"

#include <map>

using namespace vkd::report;
using namespace vkd::reports;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// "fornec" and "valor" are computed for each line and "indice" reads D_IND; the other names are
// query columns. A column added here must also be added to kRead, or its cells have nothing to
// show.
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("D_FOR"), QStringLiteral("FORN"), 0, 10},
    {QStringLiteral("fornec"), QStringLiteral("DESCRIÇÃO"), 11, 37},
    {QStringLiteral("D_DOC"), QStringLiteral("DOC"), 49, 20},
    {QStringLiteral("D_PAR"), QStringLiteral("P"), 70, 5},
    {QStringLiteral("H_DE"), QStringLiteral("TIPO"), 76, 20},
    {QStringLiteral("D_EMI"), QStringLiteral("EMISSÃO"), 97, 15},
    {QStringLiteral("D_VEN"), QStringLiteral("VENCIM"), 113, 15},
    {QStringLiteral("D_PAG"), QStringLiteral("PAGTO"), 129, 15},
    {QStringLiteral("valor"), QStringLiteral("VALOR"), 145, 18},
    {QStringLiteral("indice"), QStringLiteral("I"), 165, 3},
    {QStringLiteral("D_CHE"), QStringLiteral("CHEQUE"), 168, 12},
    {QStringLiteral("D_CON"), QStringLiteral("CONTA"), 180.5, 9.5},
};

// What the bands, the group keys and footers and the net value and name
// columns read: a listing of every instalment copies no other column into
// its rows. The "I" column prints nothing.
const QStringList kRead{QStringLiteral("D_FOR"), QStringLiteral("D_DOC"), QStringLiteral("D_PAR"),
                        QStringLiteral("H_DE"),  QStringLiteral("D_EMI"), QStringLiteral("D_VEN"),
                        QStringLiteral("D_PAG"), QStringLiteral("D_CHE"), QStringLiteral("D_CON"),
                        QStringLiteral("F_NO"),  QStringLiteral("D_VAL"), QStringLiteral("D_JUR"),
                        QStringLiteral("D_DSC"), QStringLiteral("D_MUL"), QStringLiteral("D_DES")};
// Read for their own order's groups alone: the bank and the typing date
// print nowhere else, and the account's and the bank's names are a join each.
const std::map<QString, QStringList> kReadForOrder{
    {QStringLiteral("D_DIG"), {QStringLiteral("D_DIG")}},
    {QStringLiteral("D_CON"), {QStringLiteral("C_DE")}},
    {QStringLiteral("D_BAN"), {QStringLiteral("D_BAN"), QStringLiteral("B_DE")}}};
// Read for the net value and the name column alone.
const QStringList kForNetAndName{QStringLiteral("D_VAL"), QStringLiteral("D_JUR"), QStringLiteral("D_DSC"),
                                 QStringLiteral("D_MUL"), QStringLiteral("D_DES")};

}  // namespace

Tqr_docum::Tqr_docum(const Tvkd_docum& dialog) : Relat(QStringLiteral("Documentos (Compromissos)")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Relat.font.pointSize = 7;
    // Created without a title, because RelatBeforePrint sets the subtitle from the order chosen
    // for the run.
    Band& head = addListingHeader(Relat, QString(), kColumns);
    head.addLabel(QStringLiteral("usu"), {0, 9, 40, 4}, QString());
    Relat.element(QStringLiteral("h_valor")).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    for (const ListingColumn& c : kColumns) {
        const QRectF at{c.x, 0.3, c.width, 4};
        if (c.field == u"fornec" || c.field == u"valor")
            d.addLabel(c.field, at, QString());
        else if (c.field == u"indice")
            d.addField(c.field, at, QStringLiteral("D_IND"));
        else if (c.field == u"D_EMI" || c.field == u"D_VEN" || c.field == u"D_PAG")
            d.addField(c.field, at, c.field, QStringLiteral("dd/mm/yyyy"));
        else
            d.addField(c.field, at, c.field);
    }
    // Looked up once, after the loop has created them, so that detalhesBeforePrint needs no search
    // by name on each line of a long listing.
    indice_ = d.find(QStringLiteral("indice"));
    fornec_ = d.find(QStringLiteral("fornec"));
    valor_ = d.find(QStringLiteral("valor"));
    valor_->alignRight();

    // D_FOR is just the starting key; RelatBeforePrint replaces it before each run. The header has
    // no height, so a group shows through its footer alone.
    Group& grupo = Relat.addGroup(QStringLiteral("grupo"), QStringLiteral("D_FOR"));
    grupo.header().name = QStringLiteral("grupo");
    grupo.header().height = 0;
    Band& subsub = grupo.footer();
    subsub.name = QStringLiteral("subsub");
    subsub.height = 6;
    subsub.addLabel(QStringLiteral("subtotal"), {11, 0.8, 125, 4}, QString()).setBold();
    subsub.addLabel(QStringLiteral("st"), {137, 0.8, 26, 4}, QString()).alignRight().setBold();
    subsub.addShape({139, 0, 24, 0.6}, ShapeKind::HorizontalLine);

    Band& resumo = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand2"));
    resumo.addShape({100, 0.3, 63, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel_total"), {100, 1.5, 30, 4}, QStringLiteral("TOTAL GERAL")).setBold();
    resumo.addLabel(QStringLiteral("tot"), {134, 1.5, 29, 4}, QString()).alignRight().setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    subsub.beforePrint = [this](BandEvent& e) { subsubBeforePrint(e); };
    subsub.afterPrint = [this](BandEvent& e) { subsubAfterPrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_docum::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    // Both sums start again, so a repeated run does not carry over amounts from the one before.
    subtotal_ = total_ = Money();
    Relat.bandNamed(QStringLiteral("grupo")).height = 0;
    const QString user = dialog_.chosenUser();
    Relat.element(QStringLiteral("usu")).setText(user.isEmpty() ? QStringLiteral(" ") : user);
    const Tvkd_docum::Ordering& o = dialog_.ordering();
    Relat.element(QStringLiteral("subtitulo")).setText(o.subtitle);
    const QString key = o.keyColumn;
    // The lambda holds its own copy of the column name, since it is called while printing, after
    // this method has returned. The rows must arrive sorted by this column, or a group would split
    // into several with partial subtotals.
    Relat.groups().front()->key = [key](const Row& r) { return r.value(key); };

    QStringList read = kRead;
    // Adds what the chosen order needs for its groups: ordering by D_BAN adds D_BAN and B_DE,
    // while D_FOR has no entry, being in kRead already.
    if (const auto it = kReadForOrder.find(key); it != kReadForOrder.end()) read << it->second;
    // Shared ownership, because rows are still drawn from the query after this method ends; a
    // local query would be gone by then.
    auto q = std::make_shared<vkd::db::Query>();
    openDocuments(*q, dialog_.selection(true), read);
    // The rows are made from the query's cells alone: a year of them is made
    // while the pages before are laid out.
    Relat.setSource(readAhead(documentSource(q, kForNetAndName)));
}

void Tqr_docum::detalhesBeforePrint(BandEvent& e) {
    indice_->visible = false;
    fornec_->setText(e.value(QStringLiteral("FORNEC")).toString());
    const Money net = e.money(QStringLiteral("NET"));
    valor_->setMoney(net, kMoneyMask);
    // Two groups with 100.00 and 50.00, then 30.00, print subtotals of 150.00 and 30.00 and a
    // grand total of 180.00.
    subtotal_ += net;
    total_ += net;
}

void Tqr_docum::subsubBeforePrint(BandEvent& e) {
    // A group that sums to zero prints no footer, even if it has lines, for example 80.00 and
    // -80.00. Its lines still print.
    if (subtotal_.isZero()) {
        e.print = false;
        return;
    }
    // The dialog's order words the footer from the row passed with the event, so the text fits the
    // key in use.
    e.band.find(QStringLiteral("subtotal"))->setText(dialog_.ordering().footer(e.row()));
    e.band.find(QStringLiteral("st"))->setMoney(subtotal_, kMoneyMask);
}

// Cleared after the footer rather than before it, as the footer still needs the sum. If the footer
// is suppressed, subtotal_ is zero already, so the next group starts clean either way.
void Tqr_docum::subsubAfterPrint(BandEvent&) { subtotal_ = Money(); }

// total_ is not touched by the group footers, so it also holds the amounts of groups whose footer
// was suppressed.
void Tqr_docum::QRBand2BeforePrint(BandEvent& e) { e.band.find(QStringLiteral("tot"))->setMoney(total_, kMoneyMask); }
