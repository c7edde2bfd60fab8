/*
 * Prints the expense accounts and, after each C_INV group, one of two footers: operating totals or
 * the closing results. RelatBeforePrint loads the accounts, sums and basis; detalhesBeforePrint
 * adds every printed line to totals_, from which both footers are computed. The results also draw
 * on run_, so the revenue page has to print first. RelatAfterPrint leaves s1 in run_ for the
 * statement page.
 */
#include "statements/uqr_rec_e_desp3.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using vkd::Money;
using namespace vkd::statements;

namespace {

const QString kInventory = QStringLiteral("C_INV");

}  // namespace

Tqr_rec_e_desp3::Tqr_rec_e_desp3(TrialBalanceRun& run, const TrialBalanceReads& reads) : TrialBalancePage(run, reads) {
    // Both groups break on the same field, so each C_INV change offers both footers, and their
    // handlers decide which one prints. After an operating group QRBand2 stays and QRBand3 cancels
    // itself; after any other group it is the reverse.
    Group& closing = Relat.addGroup(QStringLiteral("QRGroup2"), kInventory);
    Group& operating = Relat.addGroup(QStringLiteral("QRGroup1"), kInventory);
    closing.header().name = QStringLiteral("QRGroup2");
    operating.header().name = QStringLiteral("QRGroup1");

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    label(detail, QStringLiteral("C_DE"), {0, 0.3, 55, 4});
    addSixColumns(detail, QStringLiteral("v"), 0.3);

    Band& b2 = operating.footer();
    b2.name = QStringLiteral("QRBand2");
    b2.height = 13;
    b2.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    label(b2, QStringLiteral("QRLabel1"), {0, 1.5, 55, 4}, texts::Totais).setBold().setBackground(kHeadingGround);
    addSixColumns(b2, QStringLiteral("tt"), 1.5, true);
    addResultLine(b2, texts::ResultadoOperacional, QStringLiteral("rro"), 7.5);

    Band& b3 = closing.footer();
    b3.name = QStringLiteral("QRBand3");
    b3.height = 32;
    b3.addShape({57, 0.3, 133, 0.6}, ShapeKind::HorizontalLine);
    label(b3, QStringLiteral("QRLabel2"), {0, 1.5, 55, 4}, texts::Totais).setBold().setBackground(kHeadingGround);
    addSixColumns(b3, QStringLiteral("t"), 1.5, true);
    addResultLine(b3, texts::ResultadoLiquido, QStringLiteral("a"), 7.5);
    addResultLine(b3, texts::ResultadoFinal, QStringLiteral("b"), 13.5);
    addResultLine(b3, texts::ResultadoOperacional, QStringLiteral("ro"), 19.5);
    label(b3, QStringLiteral("r_caption"), {0, 25.5, 55, 4}, texts::Resultado).setBold().setBackground(kHeadingGround);
    addSixColumns(b3, QStringLiteral("r"), 25.5, true);

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    Relat.afterPrint = [this](Report&) { RelatAfterPrint(); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    b2.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    b3.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_rec_e_desp3::RelatBeforePrint(ReportEvent&) {
    // The group headers carry no content, so they are given no height; they are found by the names
    // the constructor set.
    Relat.bandNamed(QStringLiteral("QRGroup1")).height = 0;
    Relat.bandNamed(QStringLiteral("QRGroup2")).height = 0;
    totals_ = ExpenseSums{};
    accounts_ = reads_.expenseAccounts(run_.options);
    // These sums are keyed by prefix, unlike the revenue page's sums per account, so that a
    // synthetic account can gather the accounts below it.
    sums_ = reads_.sumsPerPrefix(run_.options);
    basis_ = reads_.expenseBasis(run_.options);
    std::vector<Row> rows;
    for (size_t i = 0; i < accounts_.size(); ++i)
        rows.push_back({{kInventory, accounts_[i].inventory}, {QStringLiteral("index"), qulonglong(i)}});
    Relat.setRows(std::move(rows));
}

const TrialBalanceAccount& Tqr_rec_e_desp3::account(const BandEvent& e) const {
    return accounts_.at(e.value(QStringLiteral("index")).toULongLong());
}

void Tqr_rec_e_desp3::detalhesBeforePrint(BandEvent& e) {
    const TrialBalanceAccount& a = account(e);
    const std::optional<TrialBalanceLine> line = expenseLine(a, sums_, basis_, run_);
    // Leaving before totals_.add keeps accounts without a line out of the footers and of s1.
    if (!line) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("C_DE"))->setText(a.description);
    fillSixColumns(e.band, QStringLiteral("v"), line->figures, line->monthPercent, line->periodPercent);
    totals_.add(a, line->figures);
}

void Tqr_rec_e_desp3::QRBand2BeforePrint(BandEvent& e) {
    if (!ExpenseSums::isOperating(account(e))) {
        e.print = false;
        return;
    }
    // The month's percentage is the constant 100, while the period's is a share of revenue:
    // expenses of 900 against a receitaPeriodo of 1200 give 75.
    fillSixColumns(e.band, QStringLiteral("tt"), totals_.overall, Percent(Money::fromWhole(100)),
                   percentOf(totals_.overall.periodReal, run_.totals.receitaPeriodo));
    fillResultLine(e.band, QStringLiteral("rro"), totals_.operatingResult(run_));
}

void Tqr_rec_e_desp3::QRBand3BeforePrint(BandEvent& e) {
    if (ExpenseSums::isOperating(account(e))) {
        e.print = false;
        return;
    }
    fillResultLine(e.band, QStringLiteral("ro"), totals_.operatingResult(run_));
    fillResultLine(e.band, QStringLiteral("a"), totals_.netResult(run_));
    fillResultLine(e.band, QStringLiteral("b"), totals_.finalResult(run_));
    fillSixColumns(e.band, QStringLiteral("t"), totals_.overall, Percent(Money::fromWhole(100)),
                   percentOf(totals_.overall.periodReal, run_.totals.receitaPeriodo));
    // Unlike the totals above, this result is shown as a percentage of revenue for both the month
    // and the period.
    const Figures r = totals_.result(run_);
    fillSixColumns(e.band, QStringLiteral("r"), r, percentOf(r.monthReal, run_.totals.receitaMes),
                   percentOf(r.periodReal, run_.totals.receitaPeriodo));
    // Without operating expenses the closing block is dropped even after a non-operating group.
    if (totals_.operating.isZero()) e.print = false;
}

// Set here and not in a footer, because either footer may cancel itself or, with no accounts, have
// no group to follow.
void Tqr_rec_e_desp3::RelatAfterPrint() { run_.s1 = totals_.monthBalance(run_); }
