/*
 * Provides the building blocks that the trial balance pages share: labels on a fixed grid of six
 * value columns, and the filling of them from a Figures. The work has two steps, tied together by
 * names: an add method creates empty labels called prefix plus column number, and the matching
 * fill method later finds them by that name. A fill therefore needs the same band and prefix as an
 * earlier add. New labels are navy, so setInk belongs after the last of them.
 */
#include "statements/TrialBalancePage.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;

namespace vkd::statements {

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

struct Column {
    double left, width;
    bool percent;
};
// The second block repeats the first, 67 further right: 57, 70 and 97 become 124, 137 and 164.
// Within a block a gap of 1 separates the columns.
constexpr Column kColumns[6] = {{57, 12, true},  {70, 26, false},  {97, 26, false},
                                {124, 12, true}, {137, 26, false}, {164, 26, false}};

}  // namespace

// The page keeps references to the run and the reads, so both must outlive it; runTrialBalance
// holds them until the layout is done.
TrialBalancePage::TrialBalancePage(TrialBalanceRun& run, const TrialBalanceReads& reads)
    : Relat(texts::BalanceteRelat), run_(run), reads_(reads) {
    Relat.printIfEmpty = true;
}

Element& TrialBalancePage::label(Band& band, const QString& name, QRectF rect, const QString& text) {
    return band.addLabel(name, rect, text).setColor(kNavy);
}

void TrialBalancePage::addSixColumns(Band& band, const QString& prefix, double top, bool bold) {
    for (int i = 0; i < 6; ++i) {
        const Column& c = kColumns[i];
        Element& e = label(band, prefix + QString::number(i + 1), {c.left, top, c.width, 4}, QString()).alignRight();
        e.setBold(bold);
        if (c.percent) e.setBackground(kPercentGround);
    }
}

void TrialBalancePage::addColumnHeads(Band& band, double top) {
    // The width of 66 spans a block of three columns: 57 + 66 = 123, which is where the third
    // column ends (97 + 26).
    label(band, QStringLiteral("mes"), {kColumns[0].left, top, 66, 4}, texts::BalanceteMes).alignCenter().setBold();
    label(band, QStringLiteral("acumulado"), {kColumns[3].left, top, 66, 4}, texts::BalanceteAcumulado)
        .alignCenter()
        .setBold();
    const QString heads[3] = {QStringLiteral("%"), texts::BalanceteReal, texts::BalanceteOrcado};
    for (int i = 0; i < 6; ++i) {
        const Column& c = kColumns[i];
        // i % 3 starts the three heads again at the fourth column. The names h1 to h6 carry no
        // prefix, so a second call on the same band would repeat them.
        Element& e = label(band, QStringLiteral("h%1").arg(i + 1), {c.left, top + 4.5, c.width, 4}, heads[i % 3])
                         .alignRight()
                         .setBold();
        if (c.percent) e.setBackground(kPercentGround);
    }
}

void TrialBalancePage::fillSixColumns(Band& band, const QString& prefix, const Figures& f) {
    auto cell = [&](int n) { return band.find(prefix + QString::number(n)); };
    cell(2)->setMoney(f.monthReal, kMoneyMask);
    cell(3)->setMoney(f.monthBudget, kMoneyMask);
    cell(5)->setMoney(f.periodReal, kMoneyMask);
    cell(6)->setMoney(f.periodBudget, kMoneyMask);
}

void TrialBalancePage::fillSixColumns(Band& band, const QString& prefix, const Figures& f, Percent monthPercent,
                                      Percent periodPercent) {
    fillSixColumns(band, prefix, f);
    setPercent(*band.find(prefix + u'1'), monthPercent);
    setPercent(*band.find(prefix + u'4'), periodPercent);
}

// No percentage prints a blank, which keeps it apart from a real zero; the Money() passed then
// only fills the argument.
void TrialBalancePage::setPercent(Element& cell, Percent percent) {
    cell.setMoneyIf(percent.has_value(), percent.value_or(Money()), QStringLiteral(" "), QStringLiteral("#0.0"));
}

void TrialBalancePage::addResultLine(Band& band, const QString& caption, const QString& prefix, double top) {
    label(band, prefix + QStringLiteral("_caption"), {0, top, 55, 4}, caption).setBold();
    // These numbers count from 1 as in the label names, hence n - 1 for the table: label 5 takes
    // kColumns[4], at 137.
    const int numbers[] = {2, 3, 5, 6};
    for (int n : numbers) {
        const Column& c = kColumns[n - 1];
        label(band, prefix + QString::number(n), {c.left, top, c.width, 4}, QString()).alignRight().setBold();
    }
}

void TrialBalancePage::fillResultLine(Band& band, const QString& prefix, const Figures& f) {
    band.find(prefix + QStringLiteral("2"))->setMoney(f.monthReal, kMoneyMask);
    band.find(prefix + QStringLiteral("3"))->setMoney(f.monthBudget, kMoneyMask);
    band.find(prefix + QStringLiteral("5"))->setMoney(f.periodReal, kMoneyMask);
    band.find(prefix + QStringLiteral("6"))->setMoney(f.periodBudget, kMoneyMask);
}

void TrialBalancePage::setInk(qint64 number) {
    std::vector<Band*> bands;
    // Kinds the page does not use give a null band and are passed over. Group headers and footers
    // are gathered separately, from the groups. Backgrounds are not touched.
    for (BandKind k : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::Detail,
                       BandKind::Summary, BandKind::PageFooter})
        if (Band* b = Relat.band(k)) bands.push_back(b);
    for (const auto& g : Relat.groups()) {
        bands.push_back(&g->header());
        bands.push_back(&g->footer());
    }
    for (Band* b : bands)
        for (const auto& e : b->elements()) e->setColor(number);
}

}  // namespace vkd::statements
