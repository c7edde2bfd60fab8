/*
 * Builds the expense page and keeps a running sum from which its results are worked out. The
 * constructor lays out the bands and ties them to their handlers; when the report starts,
 * RelatBeforePrint reads the accounts and totals, clears the sum and hands over the rows. Each
 * printed detail line then adds to sums_, and the group footers subtract that sum from the revenue
 * held in the run, so the run's revenue has to be filled in before this page prints. The sum is
 * not cleared between groups, so a later footer covers the earlier groups as well.
 */
#include "statements/uqr_balancete2b.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using vkd::Money;
using namespace vkd::statements;

namespace {

const QString kInventory = QStringLiteral("C_INV");
const QString kOperating = QStringLiteral("N");
const QString kNonOperating = QStringLiteral("S");

}  // namespace

Tqr_balancete2b::Tqr_balancete2b(TrialBalanceRun& run, const TrialBalanceReads& reads) : TrialBalancePage(run, reads) {
    Band& title = Relat.addBand(BandKind::Title, 16, QStringLiteral("QRBand1"));
    label(title, QStringLiteral("QRLabel1"), {0, 2, 190, 5}, texts::DespesasOperacionais)
        .setBold()
        .setBackground(kHeadingGround);
    addColumnHeads(title, 7.5);

    // Both groups break on the same field, which gives two separate footers at each change of
    // inventory code. The handlers of both only read sums_, so neither changes the other's
    // figures.
    Group& operating = Relat.addGroup(QStringLiteral("QRGroup1"), kInventory);
    Group& closing = Relat.addGroup(QStringLiteral("QRGroup2"), kInventory);
    operating.header().name = QStringLiteral("QRGroup1");
    closing.header().name = QStringLiteral("QRGroup2");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    label(detail, QStringLiteral("C_DE"), {0, 0.3, 55, 4});
    addSixColumns(detail, QStringLiteral("v"), 0.3);

    Band& b4 = closing.footer();
    b4.name = QStringLiteral("QRBand4");
    b4.height = 7;
    b4.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    addResultLine(b4, texts::ResultadoLiquido, QStringLiteral("b"), 1.5);
    b4.find(QStringLiteral("b_caption"))->setBackground(kHeadingGround);

    Band& b2 = operating.footer();
    b2.name = QStringLiteral("QRBand2");
    b2.height = 19;
    b2.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    label(b2, QStringLiteral("QRLabel2"), {0, 1.5, 55, 4}, texts::Totais).setBold().setBackground(kHeadingGround);
    addSixColumns(b2, QStringLiteral("tt"), 1.5, true);
    // Columns 1 and 4 hold percentages. The totals line shows a fixed 100 in column 1 and hides
    // column 4, and its handler passes figures only.
    b2.find(QStringLiteral("tt1"))->setMoney(Money::fromWhole(100), QStringLiteral("#0.0"));
    b2.find(QStringLiteral("tt4"))->visible = false;
    addResultLine(b2, texts::ResultadoOperacionalSemNota, QStringLiteral("rro"), 7.5);
    addResultLine(b2, texts::Resultado, QStringLiteral("a"), 13.5);

    Band& summary = Relat.addBand(BandKind::Summary, 8, QStringLiteral("QRBand3"));
    summary.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    addResultLine(summary, texts::ResultadoFinal, QStringLiteral("t"), 2);
    summary.find(QStringLiteral("t_caption"))->setBackground(kHeadingGround);

    setInk(kBlack);

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    b2.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    b4.beforePrint = [this](BandEvent& e) { QRBand4BeforePrint(e); };
}

Figures Tqr_balancete2b::revenue() const { return run_.operatingRevenue + run_.nonOperatingRevenue; }

// Writes into the summary band before that band prints. Each call replaces the previous result, so
// the value set by the last group footer is the one that prints.
void Tqr_balancete2b::setFinalResult(const Figures& f) {
    Band& summary = *Relat.band(BandKind::Summary);
    fillResultLine(summary, QStringLiteral("t"), f);
    const vkd::Money values[] = {f.monthReal, f.monthBudget, f.periodReal, f.periodBudget};
    // The amounts sit in columns 2, 3, 5 and 6. Black is set explicitly because an earlier call
    // may have left the column red.
    const int numbers[] = {2, 3, 5, 6};
    for (int i = 0; i < 4; ++i)
        summary.find(QStringLiteral("t%1").arg(numbers[i]))->setColor(values[i].isNegative() ? kRed : kBlack);
}

void Tqr_balancete2b::RelatBeforePrint(ReportEvent&) {
    // The headers take no height; the groups exist for their footers.
    Relat.bandNamed(QStringLiteral("QRGroup1")).height = 0;
    Relat.bandNamed(QStringLiteral("QRGroup2")).height = 0;
    const TrialBalanceOptions& o = run_.options;
    accounts_ = reads_.expenseAccounts(o);
    perPrefix_ = reads_.sumsPerPrefix(o);
    periodExpense_ = reads_.expenseTotal(o);
    monthBasis_ = reads_.expenseBasis(o);
    sums_ = Figures{};
    // Without any expense account no footer runs: the final result is then
    // the revenue, never what the page showed before.
    setFinalResult(revenue());
    std::vector<Row> rows;
    // A row carries only the grouping code and the account's position in accounts_, so that list
    // must not change while the report runs.
    for (size_t i = 0; i < accounts_.size(); ++i)
        rows.push_back({{kInventory, accounts_[i].inventory}, {QStringLiteral("index"), qulonglong(i)}});
    Relat.setRows(std::move(rows));
}

const TrialBalanceAccount& Tqr_balancete2b::account(const BandEvent& e) const {
    // at() throws if the index is outside the list instead of reading past its end.
    return accounts_.at(e.value(QStringLiteral("index")).toULongLong());
}

void Tqr_balancete2b::detalhesBeforePrint(BandEvent& e) {
    const TrialBalanceAccount& a = account(e);
    // An account without a line is left out of the sums too, so the totals agree with what is
    // printed.
    const std::optional<TrialBalanceLine> line = expenseLine(a, perPrefix_, monthBasis_, run_);
    if (!line) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("C_DE"))->setText(a.description);
    fillSixColumns(e.band, QStringLiteral("v"), line->figures, line->monthPercent,
                   percentOf(line->figures.periodReal, periodExpense_));
    sums_ += line->figures;
}

void Tqr_balancete2b::QRBand2BeforePrint(BandEvent& e) {
    if (account(e).inventory != kOperating) {
        e.print = false;
        return;
    }
    // With operating revenue 1000, other revenue 200 and "N" expenses 700, the operating result is
    // 300 and the result 500.
    fillSixColumns(e.band, QStringLiteral("tt"), sums_);
    fillResultLine(e.band, QStringLiteral("rro"), run_.operatingRevenue - sums_);
    fillResultLine(e.band, QStringLiteral("a"), revenue() - sums_);
}

void Tqr_balancete2b::QRBand4BeforePrint(BandEvent& e) {
    const Figures left = revenue() - sums_;
    // Set before the check below, so the final result is updated even when this footer does not
    // print. If "S" accounts then add 100 to expenses of 700, revenue of 1200 leaves 400.
    setFinalResult(left);
    if (account(e).inventory != kNonOperating) {
        e.print = false;
        return;
    }
    fillResultLine(e.band, QStringLiteral("b"), left);
}
