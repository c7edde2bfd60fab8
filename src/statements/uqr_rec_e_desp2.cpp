/*
 * Prints the revenue accounts grouped by C_TIPO, with a footer per group and a grand total.
 * RelatBeforePrint loads the accounts and sums, and each printed line adds its figures to groups_,
 * from which the footers and the summary are filled. The footers also store their totals in run_,
 * where the expense page finds them, so this page has to print before that one.
 */
#include "statements/uqr_rec_e_desp2.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using vkd::Money;
using namespace vkd::statements;

Tqr_rec_e_desp2::Tqr_rec_e_desp2(TrialBalanceRun& run, const TrialBalanceReads& reads) : TrialBalancePage(run, reads) {
    Band& title = Relat.addBand(BandKind::Title, 16, QStringLiteral("QRBand1"));
    label(title, QStringLiteral("QRLabel1"), {0, 2, 190, 5}, texts::ReceitasOperacionais)
        .setBold()
        .setBackground(kHeadingGround);
    addColumnHeads(title, 7.5);

    // The group breaks when C_TIPO changes from one row to the next, so accounts of one type must
    // arrive together to share a footer.
    Group& tipo = Relat.addGroup(QStringLiteral("QRGroup2"), QStringLiteral("C_TIPO"));
    tipo.header().enabled = false;
    tipo.header().name = QStringLiteral("QRGroup2");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    label(detail, QStringLiteral("C_DE"), {0, 0.3, 55, 4});
    addSixColumns(detail, QStringLiteral("v"), 0.3);

    Band& footer = tipo.footer();
    footer.name = QStringLiteral("QRBand2");
    footer.height = 7;
    footer.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    label(footer, QStringLiteral("tipo"), {0, 1.5, 55, 4}).setBold();
    addSixColumns(footer, QStringLiteral("s"), 1.5, true);

    Band& summary = Relat.addBand(BandKind::Summary, 8, QStringLiteral("QRBand3"));
    label(summary, QStringLiteral("QRLabel2"), {0, 2, 55, 4}, texts::Totais).setBold().setBackground(kHeadingGround);
    addSixColumns(summary, QStringLiteral("t"), 2, true);
    // t1 and t4 get fixed values here; QRBand3BeforePrint later passes only the figures, with no
    // percentages.
    summary.find(QStringLiteral("t1"))->setMoney(Money::fromWhole(100), QStringLiteral("#0.0"));
    summary.find(QStringLiteral("t4"))->setMoney(Money(), QStringLiteral("#0.00"));

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    footer.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_rec_e_desp2::RelatBeforePrint(ReportEvent&) {
    groups_ = RevenueSums{};
    // This step works on run_ and comes before any line prints, since the footers divide by
    // run_.totals.
    runRevenueTotalsStep(run_, reads_);
    accounts_ = reads_.revenueAccounts(run_.options);
    sums_ = reads_.sumsPerAccount(run_.options);
    std::vector<Row> rows;
    // A row carries the position of its account in accounts_, not a copy, so accounts_ must stay
    // unchanged until printing ends.
    for (size_t i = 0; i < accounts_.size(); ++i)
        rows.push_back({{QStringLiteral("C_TIPO"), accounts_[i].type},
                        {QStringLiteral("C_DE"), accounts_[i].description},
                        {QStringLiteral("index"), qulonglong(i)}});
    Relat.setRows(std::move(rows));
}

const TrialBalanceAccount& Tqr_rec_e_desp2::account(const BandEvent& e) const {
    // at() throws if the index lies outside accounts_.
    return accounts_.at(e.value(QStringLiteral("index")).toULongLong());
}

void Tqr_rec_e_desp2::detalhesBeforePrint(BandEvent& e) {
    const TrialBalanceAccount& a = account(e);
    const std::optional<TrialBalanceLine> line = revenueLine(a, sums_, run_);
    // An account without a line is neither printed nor added to groups_, so the totals match what
    // the page lists.
    if (!line) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("C_DE"))->setText(a.description);
    fillSixColumns(e.band, QStringLiteral("v"), line->figures, line->monthPercent, line->periodPercent);
    groups_.add(a, line->figures, run_);
}

void Tqr_rec_e_desp2::QRBand2BeforePrint(BandEvent& e) {
    const bool operating = RevenueSums::isOperating(account(e));
    // The sum is chosen by isOperating, not by the C_TIPO value. With a monthReal of 300 and a
    // receitaMes of 1200, the month's percentage is 25. The same figures then go into run_.
    const Figures& f = operating ? groups_.operating : groups_.nonOperating;
    e.band.find(QStringLiteral("tipo"))->setText(operating ? texts::ReceitaOperacional : texts::ReceitaNaoOperacional);
    fillSixColumns(e.band, QStringLiteral("s"), f, percentOf(f.monthReal, run_.totals.receitaMes),
                   percentOf(f.periodReal, run_.totals.receitaPeriodo));
    (operating ? run_.operatingRevenue : run_.nonOperatingRevenue) = f;
}

void Tqr_rec_e_desp2::QRBand3BeforePrint(BandEvent& e) {
    fillSixColumns(e.band, QStringLiteral("t"), groups_.operating + groups_.nonOperating);
}
