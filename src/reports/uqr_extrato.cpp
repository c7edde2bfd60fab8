/*
 * Lays out the bank statement in the constructor and fills it through beforePrint handlers.
 * RelatBeforePrint reads the dialog, opens the movements and puts the opening balance in running_.
 * Each detail line then moves running_ and totals_, a date's header shows running_ as it stands
 * before that date's movements, and the summary prints what has built up by the end. The figures
 * therefore hold only if the bands are prepared in printing order and each movement's handler runs
 * once.
 */
#include "reports/uqr_extrato.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/ExtratoTexts.h"
#include "reports/ListingPage.h"
#include "reports/QueryRows.h"
#include "reports/R_ext.h"
#include "shell/Generic.h"

using namespace vkd::report;
using namespace vkd::reports::extrato;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// Position and width of each head, with one unit of space between neighbours: 0 + 18 is followed
// by 19, and the last ends at 172 + 18 = 190. The detail band and the date header repeat these
// numbers by hand, so a column has to be moved in both places.
const std::vector<vkd::reports::ListingColumn> kHeads = {
    {QStringLiteral("M_DAT"), QStringLiteral("DATA"), 0, 18},
    {QStringLiteral("M_CHE"), QStringLiteral("CHEQUE"), 19, 15},
    {QStringLiteral("sit"), QStringLiteral("SIT"), 35, 9},
    {QStringLiteral("M_DOC"), QStringLiteral("DOCUMENTO"), 45, 25},
    {QStringLiteral("M_DES"), QStringLiteral("HISTÓRICO"), 71, 62},
    {QStringLiteral("cre"), QStringLiteral("CRÉDITO"), 134, 18},
    {QStringLiteral("deb"), QStringLiteral("DÉBITO"), 153, 18},
    {QStringLiteral("sin"), QStringLiteral("SALDO"), 172, 18},
};

const double kLine = 4.0;  // mm between the summary's lines

}  // namespace

Tqr_extrato::Tqr_extrato(const Tvkd_ext& dialog) : Relat(texts::Titulo), dialog_(dialog) {
    Relat.printIfEmpty = true;
    addListingHeader(Relat, QString(), kHeads);
    for (const char* h : {"h_cre", "h_deb", "h_sin"}) Relat.element(QString::fromLatin1(h)).alignRight();

    // The group breaks whenever M_DAT changes, so its header comes before the first movement of
    // each date. Its balance box sits under the SALDO head, a column the detail lines leave empty.
    Group& saldos = Relat.addGroup(QStringLiteral("saldos"), QStringLiteral("M_DAT"));
    Band& head = saldos.header();
    head.name = QStringLiteral("saldos");
    head.height = 5;
    head.addLabel(QStringLiteral("des_sal"), {71, 0.5, 30, 4}, texts::Saldo).setBold();
    head.addLabel(QStringLiteral("sin"), {172, 0.5, 18, 4}, QString()).alignRight().setBold();
    saldos.footer().enabled = false;

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("M_DAT"), {0, 0.3, 18, 4}, QStringLiteral("M_DAT"), QStringLiteral("dd/mm/yyyy"));
    detail.addField(QStringLiteral("M_CHE"), {19, 0.3, 15, 4}, QStringLiteral("M_CHE"));
    detail.addLabel(QStringLiteral("sit"), {35, 0.3, 9, 4}, QString());
    detail.addField(QStringLiteral("M_DOC"), {45, 0.3, 25, 4}, QStringLiteral("M_DOC"));
    detail.addField(QStringLiteral("M_DES"), {71, 0.3, 62, 4}, QStringLiteral("M_DES"));
    detail.addLabel(QStringLiteral("cre"), {134, 0.3, 18, 4}, QString()).alignRight();
    detail.addLabel(QStringLiteral("deb"), {153, 0.3, 18, 4}, QString()).alignRight();

    Band& summary = Relat.addBand(BandKind::Summary, vkd::reports::designUnits(93), QStringLiteral("QRBand2"));
    const struct {
        const char* caption;
        const char* value;
        const QString& text;
    } lines[] = {{"QRLabel20", "saldo_final", texts::SaldoFinal},
                 {"QRLabel21", "dep_nc", texts::DepositosNaoConciliados},
                 {"QRLabel22", "chq_nc", texts::ChequesNaoConciliados},
                 {"QRLabel23", "chq_dev", texts::ChequesDevolvidos},
                 {"QRLabel24", "chq_can", texts::ChequesCancelados},
                 {"QRLabel25", "saldo_banco", texts::SaldoBancario}};
    // The six lines fall at 0.5, 4.5, 8.5 and so on down to 20.5. The final balance has to stay
    // first, because it is the line that remains when the band is shortened for a bank that is not
    // reconciled.
    double y = 0.5;
    for (const auto& l : lines) {
        summary.addLabel(QString::fromLatin1(l.caption), {100, y, 60, 4}, l.text).setBold();
        summary.addLabel(QString::fromLatin1(l.value), {162, y, 28, 4}, QString()).alignRight().setBold();
        y += kLine;
    }

    // Found once here because the handlers use them for every row. They point into the bands' own
    // elements, so those must not be removed or replaced while the report exists.
    balance_ = head.find(QStringLiteral("sin"));
    situation_ = detail.find(QStringLiteral("sit"));
    credit_ = detail.find(QStringLiteral("cre"));
    debit_ = detail.find(QStringLiteral("deb"));

    // The handlers capture this, so they keep calling the object that was built here. A copied or
    // moved report would carry handlers that still point at the old one.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    head.beforePrint = [this](BandEvent& e) { saldosBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
}

void Tqr_extrato::RelatBeforePrint(ReportEvent&) {
    vkd::reports::fillListingHeader(Relat);
    Relat.element(QStringLiteral("subtitulo")).setText(texts::Subtitulo + dialog_.bankName());
    vkd::db::Connection& db = vkd::db::mainConnection();
    const Selection s = dialog_.selection();
    // Both are reset before the rows are set, so a second run does not start from the sums of the
    // first.
    totals_ = {};
    firstDate_ = true;
    // For a company whose name contains kCarriesTotals the totals start with the movements from
    // kTotalsFrom up to the day before the period. A period starting on the 10th carries up to the
    // 9th, since the detail lines add the 10th themselves and it would otherwise count twice.
    if (QString(nome_empresa).contains(kCarriesTotals))
        totals_ = reconciliationTotals(db, {s.company, s.bank, kTotalsFrom, s.from.addDays(-1)});

    // The reconciliation lines only for a bank that is reconciled.
    const bool reconciled = dialog_.reconciled();
    Band& summary = Relat.bandNamed(QStringLiteral("QRBand2"));
    summary.height = vkd::reports::designUnits(reconciled ? 93 : 18);
    // Visibility is set both ways, not just switched off, so a later run for a reconciled bank
    // gets its lines back.
    for (const auto& e : summary.elements())
        if (e->name != u"QRLabel20" && e->name != u"saldo_final") e->visible = reconciled;

    vkd::db::Query q(db);
    // Opens the query and gives the balance before the first movement, which the first date's
    // header needs before any detail line has run.
    running_ = openWithOpening(q, s);
    Relat.setRows(vkd::reports::reportRows(q, {QStringLiteral("M_VAL")}, {QStringLiteral("M_DAT")}));
}

// The flag is cleared at the first header whatever the option says, so with the option off only
// that one prints. The balance is set even for a header that is not printed.
void Tqr_extrato::saldosBeforePrint(BandEvent& e) {
    e.print = firstDate_ || dialog_.balanceAtEachDate();
    firstDate_ = false;
    balance_->setMoney(running_, kMoneyMask);
}

// Uses the positions declared with columns_: 0 is the type, 1 the state and 2 the value. Changing
// the order there means changing these indexes too.
void Tqr_extrato::detalhesBeforePrint(BandEvent& e) {
    const Row& row = e.row();
    const QString tipo = columns_.value(row, 0).toString();
    const QString state = columns_.value(row, 1).toString();
    const Money amount = vkd::report::toMoney(columns_.value(row, 2));
    const bool debit = isDebit(tipo);
    situation_->setText(situation(state));
    // The boxes are reused from row to row. The one in use must be made visible again and the
    // other emptied and hidden, or a debit following a credit would still show the credit's
    // amount.
    Element* shown = debit ? debit_ : credit_;
    Element* other = debit ? credit_ : debit_;
    shown->setMoney(amount, kMoneyMask);
    shown->visible = true;
    // Blank already when the row before went the same way.
    if (!other->text().isEmpty() || other->value().isValid()) other->setText(QString());
    other->visible = false;
    totals_.add(debit, state, amount);
    // Comes after the line is filled and feeds the next date's header and the summary, so this
    // handler must go through every movement, in the order of the rows.
    running_ = afterMovement(running_, tipo, amount);
}

// Runs after the last movement, when running_ is the final balance. The reconciliation values are
// filled in even when their boxes are hidden, and the bank's balance is worked out from the final
// balance and the totals together.
void Tqr_extrato::QRBand2BeforePrint(BandEvent& e) {
    auto show = [&e](const char* name, Money m) { e.band.find(QString::fromLatin1(name))->setMoney(m, kMoneyMask); };
    show("saldo_final", running_);
    show("dep_nc", totals_.depositsPending);
    show("chq_nc", totals_.chequesPending);
    show("chq_dev", totals_.chequesReturned);
    show("chq_can", totals_.chequesCancelled);
    show("saldo_banco", totals_.bankBalance(running_));
}
