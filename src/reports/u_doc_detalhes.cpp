/*
 * Lays out and fills a listing of instalments with amounts, a footer per group and closing totals.
 * The constructor builds the bands once from kColumns and attaches the event handlers;
 * RelatBeforePrint then adapts them to the dialog's choices and loads the rows. Each detail band
 * adds its amounts to group_ and grand_ as it is prepared, the group footer shows and then clears
 * group_, and the summary band shows grand_. The sums therefore depend on the order in which the
 * bands are printed.
 */
#include "reports/u_doc_detalhes.h"

#include "platform/db/Query.h"
#include "reports/DocumentSelection.h"
#include "reports/ListingPage.h"
#include "reports/R_doc_detalhes.h"

#include <QCheckBox>

using namespace vkd::report;
using namespace vkd::reports;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// Each column starts one unit after the previous one ends, and the last ends at 172 + 18 = 190,
// the width of the rules below. The order matters: positions 6 to 10 must stay the five amounts,
// because kFirstAmount and addSums index into them. The lower-case names are not bound to row
// fields; detalhesBeforePrint fills them.
const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("D_FOR"), QStringLiteral("COD"), 0, 10},
    {QStringLiteral("fornec"), QStringLiteral("DESCRIÇÃO"), 11, 38},
    {QStringLiteral("D_DOC"), QStringLiteral("Nº"), 50, 18},
    {QStringLiteral("D_PAR"), QStringLiteral("P"), 69, 4},
    {QStringLiteral("D_VEN"), QStringLiteral("VENCIM"), 74, 15},
    {QStringLiteral("D_PAG"), QStringLiteral("PAGTO"), 90, 15},
    {QStringLiteral("D_VAL"), QStringLiteral("VALOR"), 106, 19},
    {QStringLiteral("D_DSC"), QStringLiteral("DESCONTO"), 126, 15},
    {QStringLiteral("D_JUR"), QStringLiteral("JUROS"), 142, 14},
    {QStringLiteral("D_MUL"), QStringLiteral("MULTA"), 157, 14},
    {QStringLiteral("dtot"), QStringLiteral("TOTAL"), 172, 18},
};

// The amount columns, from the principal on, as footer and summary use them.
constexpr int kFirstAmount = 6;

// Fills the labels that addSums created under the same prefix; a prefix without such labels would
// have nothing to find. The order of values must follow the amount columns. A principal of 100
// with discount 10, interest 5 and fine 2 puts 97 in the fifth label.
void setSums(Band& band, const char* prefix, const Tqr_doc_detalhes::Sums& s) {
    const Money values[] = {s.value, s.discounts, s.additions, s.advances, s.total()};
    for (int i = 0; i < 5; ++i) band.find(QString::fromLatin1(prefix) + QString::number(i + 1))->setMoney(values[i], kMoneyMask);
}

// Takes position and width from the amount columns so that the sums stay under them: for prefix
// st, st1 lands at 106 under VALOR and st5 at 172 under TOTAL.
void addSums(Band& band, const char* prefix) {
    for (int i = 0; i < 5; ++i) {
        const ListingColumn& c = kColumns[size_t(kFirstAmount + i)];
        band.addLabel(QString::fromLatin1(prefix) + QString::number(i + 1), {c.x, 1.2, c.width, 4}, QString())
            .alignRight()
            .setBold();
    }
}

}  // namespace

Tqr_doc_detalhes::Tqr_doc_detalhes(const Tvkd_doc_detalhes& dialog)
    : Relat(QStringLiteral("Documentos - Detalhes")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Relat.font.pointSize = 7;
    Band& head = addListingHeader(Relat, QString(), kColumns, 21);
    struct Over {
        const char* name;
        const char* caption;
        // Each caption spans a run of columns: DATAS starts at 74 with D_VEN and ends at 74 + 31 =
        // 105, where D_PAG ends.
        double x, width;
    } const over[] = {{"g_fornecedor", "FORNECEDOR", 0, 49},
                      {"g_documento", "DOCUMENTO", 50, 23},
                      {"g_datas", "DATAS", 74, 31},
                      {"g_valores", "VALORES", 106, 84}};
    for (const Over& o : over)
        head.addLabel(QString::fromLatin1(o.name), {o.x, 16, o.width, 4}, QString::fromUtf8(o.caption))
            .alignCenter()
            .setBold();
    for (size_t i = kFirstAmount; i < kColumns.size(); ++i) Relat.element(QStringLiteral("h_") + kColumns[i].field).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, designUnits(kLineHeight), QStringLiteral("detalhes"));
    for (size_t i = 0; i < kColumns.size(); ++i) {
        const ListingColumn& c = kColumns[i];
        const QRectF at{c.x, 0.3, c.width, 3.6};
        // Tested before the amount branch: dtot is at position 10 and would otherwise be bound as
        // a field of that name. As a label it misses the right alignment given there, so it gets
        // it after the loop.
        if (c.field == u"fornec" || c.field == u"dtot")
            d.addLabel(c.field, at, QString());
        else if (c.field == u"D_VEN" || c.field == u"D_PAG")
            d.addField(c.field, at, c.field, QStringLiteral("dd/mm/yyyy"));
        else if (i >= size_t(kFirstAmount))
            d.addField(c.field, at, c.field, kMoneyMask).alignRight();
        else
            d.addField(c.field, at, c.field);
    }
    Relat.element(QStringLiteral("dtot")).alignRight();
    d.addField(QStringLiteral("F_CG"), {11, 3.9, 30, 3.4}, QStringLiteral("F_CG"));
    d.addField(QStringLiteral("D_BAN"), {42, 3.9, 8, 3.4}, QStringLiteral("D_BAN"));
    d.addField(QStringLiteral("D_DES"), {51, 3.9, 139, 3.4}, QStringLiteral("D_DES"));

    // D_FOR is only the starting key; RelatBeforePrint replaces it with the key column of the
    // chosen ordering.
    Group& grupo = Relat.addGroup(QStringLiteral("grupo"), QStringLiteral("D_FOR"));
    grupo.header().name = QStringLiteral("grupo");
    grupo.header().height = 0;
    Band& subsub = grupo.footer();
    subsub.name = QStringLiteral("subsub");
    subsub.height = 6;
    subsub.addLabel(QStringLiteral("subtotal"), {0, 1.2, 104, 4}, QString()).setBold();
    subsub.addShape({106, 0, 84, 0.6}, ShapeKind::HorizontalLine);
    addSums(subsub, "st");

    Band& resumo = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand2"));
    resumo.addShape({0, 0.3, 190, 0.6}, ShapeKind::HorizontalLine);
    resumo.addLabel(QStringLiteral("QRLabel_total"), {0, 1.2, 30, 4}, QStringLiteral("TOTAL")).setBold();
    addSums(resumo, "tot");

    // The handlers capture this, so the object must stay at the same address while Relat is in
    // use; the dialog, held by reference, must outlive it as well.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    subsub.beforePrint = [this](BandEvent& e) { subsubBeforePrint(e); };
    subsub.afterPrint = [this](BandEvent& e) { subsubAfterPrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_doc_detalhes::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    Relat.bandNamed(QStringLiteral("grupo")).height = 0;
    const bool second = dialog_.apres->isChecked();
    Relat.bandNamed(QStringLiteral("detalhes")).height = designUnits(second ? kTwoLineHeight : kLineHeight);
    for (const char* name : {"F_CG", "D_BAN", "D_DES"}) Relat.element(QString::fromLatin1(name)).visible = second;
    // Both sums restart with every run, so that printing the same report object again does not add
    // to the earlier totals.
    group_ = grand_ = Sums();
    const Tvkd_doc_detalhes::Ordering& o = dialog_.ordering();
    Relat.element(QStringLiteral("subtitulo")).setText(o.subtitle);
    const QString key = o.keyColumn;
    // The column name is captured by value, so the key function does not depend on the dialog's
    // ordering object.
    Relat.groups().front()->key = [key](const Row& r) { return r.value(key); };

    vkd::db::Query q;
    openDocuments(q, dialog_.selection(true));
    Relat.setRows(documentRows(q));
}

void Tqr_doc_detalhes::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("fornec"))->setText(e.value(QStringLiteral("FORNEC")).toString());
    e.band.find(QStringLiteral("dtot"))->setMoney(e.money(QStringLiteral("NET")), kMoneyMask);
    // This handler must run once per row: each call adds the row's amounts to both sums, and a
    // repeated call would count them twice.
    for (Sums* s : {&group_, &grand_}) {
        s->value += e.money(QStringLiteral("D_VAL"));
        s->discounts += e.money(QStringLiteral("D_DSC"));
        s->additions += e.money(QStringLiteral("D_JUR"));
        s->advances += e.money(QStringLiteral("D_MUL"));
    }
}

void Tqr_doc_detalhes::subsubBeforePrint(BandEvent& e) {
    // Only the principal decides: rows of 50 and -50 give a group without a footer, even if it
    // carries interest or a fine. Its amounts are still in grand_.
    if (group_.value.isZero()) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("subtotal"))->setText(dialog_.ordering().footer(e.row()));
    setSums(e.band, "st", group_);
}

// The group sums are cleared after printing because subsubBeforePrint still has to show them.
void Tqr_doc_detalhes::subsubAfterPrint(BandEvent&) { group_ = Sums(); }

void Tqr_doc_detalhes::QRBand2BeforePrint(BandEvent& e) { setSums(e.band, "tot", grand_); }
