/*
 * Lays out the revenue page of the trial balance and fills it while it prints. The constructor
 * builds the bands and hooks four handlers to them. The report handler then loads the accounts and
 * their sums and makes one row per account, holding only its group and its index. The detail
 * handler finds the account by that index, prints it and adds it to the running sums, which the
 * group footers and the summary print, so both rely on the details before them having run.
 */
#include "statements/BalanceteRevenuePage.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using vkd::Money;

namespace vkd::statements {

namespace {
const QString kGroup = QStringLiteral("C_BALANCO");
}

BalanceteRevenuePage::BalanceteRevenuePage(TrialBalanceRun& run, const TrialBalanceReads& reads, bool thousands,
                                           double blockHeight)
    : TrialBalancePage(run, reads) {
    // The heading ends at 17 mm, or at 22 with the extra line for thousands. With thousands and a
    // block of 20 mm the table starts at 22 + 2 + 20 + 2 = 46.
    const double headEnd = thousands ? 22 : 17;
    blockTop_ = headEnd + 2;
    const double tableTop = blockTop_ + blockHeight + 2;
    Band& t = Relat.addBand(BandKind::Title, tableTop + 14.5, QStringLiteral("QRBand1"));
    title_ = &t;
    label(t, QStringLiteral("empresa"), {0, 0, 190, 5}).alignCenter().setBold().setPointSize(10);
    label(t, QStringLiteral("QRLabel1"), {0, 6, 190, 5}, texts::ReceitasEDespesas)
        .alignCenter()
        .setBold()
        .setPointSize(10)
        .setBackground(kHeadingGround);
    label(t, QStringLiteral("titulo"), {0, 12, 190, 4}).alignCenter();
    if (thousands) label(t, QStringLiteral("QRLabel2"), {0, 17, 190, 4}, texts::ValoresEmMil).alignCenter();
    label(t, QStringLiteral("QRLabel3"), {0, tableTop, 190, 5}, texts::ReceitasOperacionais)
        .setBold()
        .setBackground(kHeadingGround);
    addColumnHeads(t, tableTop + 5.5);

    Group& group = Relat.addGroup(QStringLiteral("QRGroup2"), kGroup);
    // The group is there for its footer; the header is switched off.
    group.header().enabled = false;
    group.header().name = QStringLiteral("QRGroup2");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    label(detail, QStringLiteral("C_DE"), {0, 0.3, 55, 4});
    addSixColumns(detail, QStringLiteral("v"), 0.3);

    Band& footer = group.footer();
    footer.name = QStringLiteral("QRBand2");
    footer.height = 7;
    footer.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    label(footer, QStringLiteral("tipo"), {0, 1.5, 55, 4}).setBold();
    addSixColumns(footer, QStringLiteral("s"), 1.5, true);

    Band& summary = Relat.addBand(BandKind::Summary, 8, QStringLiteral("QRBand3"));
    label(summary, QStringLiteral("QRLabel4"), {0, 2, 55, 4}, texts::TotalDaReceita)
        .setBold()
        .setBackground(kHeadingGround);
    addSixColumns(summary, QStringLiteral("t"), 2, true);
    // Set once here, because the summary handler passes figures but no percentages.
    summary.find(QStringLiteral("t1"))->setMoney(Money::fromWhole(100), QStringLiteral("#0.0"));
    summary.find(QStringLiteral("t4"))->setMoney(Money(), QStringLiteral("#0.00"));

    // The handlers capture this, so the page must stay at its address for as long as Relat can
    // print.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    footer.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

bool BalanceteRevenuePage::isOperating(const QString& group) {
    return group == QStringLiteral("1") || group == QStringLiteral("2");
}

QString BalanceteRevenuePage::groupCaption(const QString& group) {
    if (group == QStringLiteral("1")) return texts::GrupoOperacional;
    if (group == QStringLiteral("2")) return texts::GrupoFinanceiro;
    return texts::GrupoNaoOperacional;
}

void BalanceteRevenuePage::RelatBeforePrint(ReportEvent&) {
    const TrialBalanceOptions& o = run_.options;
    Relat.element(QStringLiteral("titulo")).setText(monthLine(o.date));
    Relat.element(QStringLiteral("empresa")).setText(o.companyName);
    fillBlock();
    // Cleared at each start, or a second printing would add to the sums of the first.
    groups_ = RevenueSums{};
    runRevenueTotalsStep(run_, reads_);
    accounts_ = reads_.revenueAccountsByGroup(o);
    sums_ = reads_.sumsPerAccount(o);
    // The report breaks on the group, so accounts of one group must stand together in accounts_,
    // or its footer would print more than once.
    std::vector<Row> rows;
    for (size_t i = 0; i < accounts_.size(); ++i)
        rows.push_back({{kGroup, accounts_[i].balanceGroup}, {QStringLiteral("index"), qulonglong(i)}});
    Relat.setRows(std::move(rows));
}

const TrialBalanceAccount& BalanceteRevenuePage::account(const BandEvent& e) const {
    // Rows hold positions only, so accounts_ must not change until the last band is printed. An
    // index past its end throws std::out_of_range.
    return accounts_.at(e.value(QStringLiteral("index")).toULongLong());
}

void BalanceteRevenuePage::detalhesBeforePrint(BandEvent& e) {
    const TrialBalanceAccount& a = account(e);
    // An account without a line is neither printed nor added to the sums.
    const std::optional<TrialBalanceLine> line = revenueLine(a, sums_, run_);
    if (!line) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("C_DE"))->setText(a.description);
    fillSixColumns(e.band, QStringLiteral("v"), line->figures, line->monthPercent, line->periodPercent);
    groups_.add(isOperating(a.balanceGroup), line->figures, run_);
}

void BalanceteRevenuePage::QRBand2BeforePrint(BandEvent& e) {
    const QString group = account(e).balanceGroup;
    const bool operating = isOperating(group);
    // The sum runs on across groups of the same kind: 500 in "1" and then 200 in "2" print as 500
    // and 700. Each footer overwrites the run's figure, so the last one leaves the full sum there.
    const Figures& f = operating ? groups_.operating : groups_.nonOperating;
    e.band.find(QStringLiteral("tipo"))->setText(groupCaption(group));
    // Percentages are worked out from the running sum, not added up from the detail lines.
    fillSixColumns(e.band, QStringLiteral("s"), f, percentOf(f.monthReal, run_.totals.receitaMes),
                   percentOf(f.periodReal, run_.totals.receitaPeriodo));
    (operating ? run_.operatingRevenue : run_.nonOperatingRevenue) = f;
}

void BalanceteRevenuePage::QRBand3BeforePrint(BandEvent& e) {
    // Each printed account went into one of the two sums, so together they give the total.
    fillSixColumns(e.band, QStringLiteral("t"), groups_.operating + groups_.nonOperating);
}

}  // namespace vkd::statements
