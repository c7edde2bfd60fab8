/*
 * Lays out an analytic listing of movements, grouped by account within a wider grouping, and
 * totals it while it prints. The constructor builds the bands and hooks up the handlers; starting
 * the report clears the totals and loads the rows chosen in the dialog. Each detail row then adds
 * its value to the running totals of its account, its grouping and either revenue or expense. The
 * footers print and reset the first two, while the last two run on to the summary. The totals thus
 * depend on each row passing the detail handler once, before the footers that show it.
 */
#include "statements/uqr_analit.h"

#include "ledger/AccountType.h"
#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "statements/AnalyticMovements.h"
#include "statements/R_analit.h"
#include "statements/StatementTexts.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCheckBox>

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

// The header is built and later filled under this same name, so both calls have to use the
// constant.
const QString kMaker = QStringLiteral("QRLabel6");
const QString kMoneyMask = QStringLiteral("#,##0.00");

// Field, heading, left edge and width. The field names also matter below, where the heading of
// M_VAL is fetched as h_M_VAL to be right-aligned.
const std::vector<vkd::reports::ListingColumn> kHeads = {
    {QStringLiteral("M_DAT"), QStringLiteral("DATA"), 0, 16},
    {QStringLiteral("M_BAN"), QStringLiteral("BANCO"), 17, 12},
    {QStringLiteral("M_DOC"), QStringLiteral("DOCUMENTO"), 30, 24},
    {QStringLiteral("M_FOR"), QStringLiteral("FORNEC"), 55, 12},
    {QStringLiteral("desc"), QStringLiteral("DESCRIÇÃO"), 68, 60},
    {QStringLiteral("M_VAL"), QStringLiteral("VALOR"), 175, 15},
};

// What is not an expense type is counted as revenue by the detail handler.
bool isExpense(const QString& tipo) { return vkd::ledger::isExpenseType(tipo); }

}  // namespace

Tqr_analit::Tqr_analit(const Tvkd_analit& dialog) : Relat(texts::AnaliticoTitulo), dialog_(dialog) {
    // A selection without movements still gives a report, with its headings and zero totals.
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QString(), kHeads, 17, kMaker).name = QStringLiteral("QRBand1");
    Relat.element(QStringLiteral("h_M_VAL")).alignRight();

    // Groups on the first three characters of C_AGRUP only: 10101 and 10102 fall together, 10201
    // starts a new group. It is added ahead of the account group, which lies inside it.
    Group& grouper = Relat.addGroup(QStringLiteral("grupo_gr"),
                                    [](const Row& r) { return QVariant(r.value(QStringLiteral("C_AGRUP")).toString().left(3)); });
    grouper.header().name = QStringLiteral("grupo_gr");
    grouper.footer().name = QStringLiteral("total_grupo");
    Group& account = Relat.addGroup(QStringLiteral("grupo"), QStringLiteral("M_CON"));
    account.header().name = QStringLiteral("grupo");
    account.footer().name = QStringLiteral("grupo_a");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("M_DAT"), {0, 0.3, 16, 4}, QStringLiteral("M_DAT"), QStringLiteral("dd/mm/yyyy"));
    detail.addField(QStringLiteral("M_BAN"), {17, 0.3, 10, 4}, QStringLiteral("M_BAN"));
    detail.addField(QStringLiteral("M_DOC"), {28, 0.3, 26, 4}, QStringLiteral("M_DOC"));
    detail.addField(QStringLiteral("M_FOR"), {55, 0.3, 12, 4}, QStringLiteral("M_FOR"));
    // forn and desc are empty labels, not fields, because detalhesBeforePrint composes their texts
    // for each row.
    detail.addLabel(QStringLiteral("forn"), {68, 0.3, 50, 4}, QString());
    detail.addLabel(QStringLiteral("desc"), {119, 0.3, 55, 4}, QString());
    detail.addField(QStringLiteral("M_VAL"), {175, 0.3, 15, 4}, QStringLiteral("M_VAL"), kMoneyMask).alignRight();

    Band& a = account.footer();
    a.height = 6;
    a.addLabel(QStringLiteral("QRLabel10"), {55, 0.8, 12, 4}, QStringLiteral("CONTA:")).setBold();
    a.addLabel(QStringLiteral("cta"), {68, 0.8, 12, 4}, QString()).setBold();
    a.addLabel(QStringLiteral("des_con"), {81, 0.8, 80, 4}, QString()).setBold();
    a.addLabel(QStringLiteral("st"), {162, 0.8, 28, 4}, QString()).alignRight().setBold();
    a.addShape({162, 0, 28, 0.6}, ShapeKind::HorizontalLine);

    Band& g = grouper.footer();
    g.height = 7;
    g.addLabel(QStringLiteral("gr0"), {55, 1.3, 105, 4}, QString()).setBold();
    g.addLabel(QStringLiteral("st2"), {162, 1.3, 28, 4}, QString()).alignRight().setBold();
    g.addShape({55, 0.3, 135, 0.6}, ShapeKind::HorizontalLine);

    Band& resumo = Relat.addBand(BandKind::Summary, 18, QStringLiteral("resumo"));
    resumo.addShape({100, 0.5, 90, 0.6}, ShapeKind::HorizontalLine);
    const QString captions[] = {QStringLiteral("TOTAL CONTAS DE RECEITA:"), QStringLiteral("TOTAL CONTAS DE DESPESA:"),
                                QStringLiteral("TOTAL GERAL:")};
    // Makes QRLabel20 to QRLabel22 and tg1 to tg3, with tops at 2, 7 and 12; the last line ends at
    // 16, inside the band's height of 18. resumoBeforePrint finds the amounts by these names.
    for (int i = 0; i < 3; ++i) {
        resumo.addLabel(QStringLiteral("QRLabel%1").arg(20 + i), {100, 2.0 + 5 * i, 60, 4}, captions[i]).setBold();
        resumo.addLabel(QStringLiteral("tg%1").arg(i + 1), {162, 2.0 + 5 * i, 28, 4}, QString()).alignRight().setBold();
    }

    // The handlers capture this object's address, so it must stay alive and in place for as long
    // as the report can run.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    a.beforePrint = [this](BandEvent& e) { grupo_aBeforePrint(e); };
    g.beforePrint = [this](BandEvent& e) { total_grupoBeforePrint(e); };
    resumo.beforePrint = [this](BandEvent& e) { resumoBeforePrint(e); };
}

void Tqr_analit::RelatBeforePrint(ReportEvent&) {
    vkd::reports::fillListingHeader(Relat, kMaker);
    // Read when the report starts, not when it is built, so the listing follows the tick as it is
    // at that moment.
    const bool totals = dialog_.totalizar->isChecked();
    Band& grupo = Relat.bandNamed(QStringLiteral("grupo"));
    Band& grupo_gr = Relat.bandNamed(QStringLiteral("grupo_gr"));
    // The group headers carry no content; with no height they take no room on the page.
    grupo.height = 0;
    grupo_gr.height = 0;
    grupo.enabled = totals;
    grupo_gr.enabled = totals;
    Relat.bandNamed(QStringLiteral("grupo_a")).enabled = totals;
    Relat.element(QStringLiteral("subtitulo"))
        .setText(texts::AnaliticoSubtitulo + dialog_.dat1->text() + QStringLiteral(" A ") + dialog_.dat2->text());
    // Starting again from zero keeps a second run of the same object from adding to the totals of
    // the first.
    account_ = grouper_ = revenue_ = expense_ = Money();

    vkd::db::Query q;
    openAnalyticMovements(q, dialog_.filter(), AnalyticListing::Graphic);
    Relat.setRows(vkd::reports::reportRows(q, {QStringLiteral("M_VAL")}, {QStringLiteral("M_DAT")}));
}

void Tqr_analit::detalhesBeforePrint(BandEvent& e) {
    const QString supplier = e.value(QStringLiteral("M_FOR")).toString().trimmed();
    // A lone "-" counts as no supplier, just like a blank code; the label then gets a blank
    // instead of a name.
    const bool named = !supplier.isEmpty() && supplier != u"-";
    e.band.find(QStringLiteral("forn"))->setText(named ? e.value(QStringLiteral("F_NO")).toString() + u' '
                                                       : QStringLiteral(" "));
    e.band.find(QStringLiteral("desc"))->setText(e.value(QStringLiteral("M_DES")).toString().trimmed());
    const Money value = e.money(QStringLiteral("M_VAL"));
    // M_VAL is added with the sign it has: 100.00 and -30.00 in one account leave 70.00 in
    // account_.
    account_ += value;
    grouper_ += value;
    (isExpense(e.value(QStringLiteral("C_TIPO")).toString()) ? expense_ : revenue_) += value;
}

void Tqr_analit::grupo_aBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("cta"))->setText(e.value(QStringLiteral("M_CON")).toString());
    e.band.find(QStringLiteral("des_con"))->setText(e.value(QStringLiteral("C_DE")).toString() + u' ');
    e.band.find(QStringLiteral("st"))->setMoney(account_, kMoneyMask);
    // Reset after printing, so that the next account starts from zero.
    account_ = Money();
}

void Tqr_analit::total_grupoBeforePrint(BandEvent& e) {
    // A group that sums to zero gets no total line, even if it has movements, such as 50.00 and
    // -50.00. The total needs no reset here, being zero already.
    if (grouper_.isZero()) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("gr0"))
        ->setText(texts::TotalDoGrupo + e.value(QStringLiteral("AC_COD")).toString() + QStringLiteral(" - ") +
                  e.value(QStringLiteral("AC_DES")).toString());
    e.band.find(QStringLiteral("st2"))->setMoney(grouper_, kMoneyMask);
    // Only the grouping's total is cleared; revenue_ and expense_ must last until the summary.
    grouper_ = Money();
}

void Tqr_analit::resumoBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("tg1"))->setMoney(revenue_, kMoneyMask);
    e.band.find(QStringLiteral("tg2"))->setMoney(expense_, kMoneyMask);
    // The grand total is a sum, not a difference: expenses lower it only where their values are
    // negative. Revenue 100.00 and expense -30.00 print 70.00.
    e.band.find(QStringLiteral("tg3"))->setMoney(revenue_ + expense_, kMoneyMask);
}
