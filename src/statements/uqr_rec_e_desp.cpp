/*
 * Lists the banks that have a balance on the competence day, and uses the right half of the same
 * lines for a second, unrelated table of indicators. RelatBeforePrint reads the month rows and
 * indicators, resets the counters and hands over one row per bank. detalhesBeforePrint then works
 * out each balance, drops the zero ones and adds the others to total_, which QRBand3BeforePrint
 * prints last.
 */
#include "statements/uqr_rec_e_desp.h"

#include "statements/StatementTexts.h"

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// A bank's balance at the end of `day` of its month row; 0 without one.
Money balanceOn(const QHash<QString, vkd::ledger::MonthRow>& rows, const QString& bank, int day) {
    // A bank without a month row counts as zero, and detalhesBeforePrint leaves zero balances off
    // the page, so it simply does not appear.
    const auto it = rows.constFind(bank);
    return it == rows.constEnd() ? Money() : vkd::ledger::balanceAtEndOfDay(*it, day);
}

}  // namespace

Tqr_rec_e_desp::Tqr_rec_e_desp(TrialBalanceRun& run, const TrialBalanceReads& reads) : TrialBalancePage(run, reads) {
    Band& title = Relat.addBand(BandKind::Title, 30, QStringLiteral("QRBand1"));
    label(title, QStringLiteral("empresa"), {0, 0, 190, 5}).alignCenter().setBold().setPointSize(10);
    label(title, QStringLiteral("QRLabel1"), {0, 6, 190, 5}, texts::ReceitasEDespesas)
        .alignCenter()
        .setBold()
        .setPointSize(10)
        .setBackground(kHeadingGround);
    label(title, QStringLiteral("titulo"), {0, 12, 190, 4}).alignCenter();
    label(title, QStringLiteral("QRLabel2"), {0, 17, 190, 4}, texts::ValoresEmMil).alignCenter();
    label(title, QStringLiteral("QRLabel3"), {0, 24, 90, 4}, texts::Disponibilidade).setBold().setBackground(kHeadingGround);
    label(title, QStringLiteral("QRLabel4"), {95, 24, 45, 4}, texts::IndicEcon).setBold().setBackground(kHeadingGround);
    label(title, QStringLiteral("QRLabel5"), {145, 24, 45, 4}, texts::Inflacao).setBold().setBackground(kHeadingGround);

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("B_DE"), {0, 0.3, 60, 4}, QStringLiteral("B_DE")).setColor(kNavy);
    label(detail, QStringLiteral("sd1"), {62, 0.3, 28, 4}).alignRight();
    label(detail, QStringLiteral("ind"), {95, 0.3, 22, 4});
    label(detail, QStringLiteral("indv"), {118, 0.3, 22, 4}).alignRight();
    label(detail, QStringLiteral("inf"), {145, 0.3, 22, 4});
    label(detail, QStringLiteral("infv"), {168, 0.3, 22, 4}).alignRight();

    Band& summary = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand3"));
    summary.addShape({62, 0.3, 28, 0.6}, ShapeKind::HorizontalLine);
    label(summary, QStringLiteral("QRLabel6"), {0, 1.5, 60, 4}, texts::Total).setBold();
    label(summary, QStringLiteral("sdt1"), {62, 1.5, 28, 4}).alignRight().setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_rec_e_desp::RelatBeforePrint(ReportEvent&) {
    const TrialBalanceOptions& o = run_.options;
    Relat.element(QStringLiteral("titulo")).setText(monthLine(o.date));
    Relat.element(QStringLiteral("empresa")).setText(o.companyName);
    // Without indicators for the date the default values are used, and their names still print
    // beside the banks.
    indicators_ = reads_.indicators(o.date).value_or(Indicators{});
    monthRows_ = reads_.monthRows(o);
    // total_ and listed_ start afresh for each print; a leftover listed_ of 4 or more would keep
    // the indicators from showing at all.
    total_ = Money();
    listed_ = 0;
    std::vector<Row> rows;
    // B_CO is not printed: it travels in the row as the key by which detalhesBeforePrint finds the
    // bank's balance.
    for (const TrialBalanceBank& b : reads_.banks(o))
        rows.push_back({{QStringLiteral("B_CO"), b.code}, {QStringLiteral("B_DE"), b.description}});
    Relat.setRows(std::move(rows));
}

void Tqr_rec_e_desp::detalhesBeforePrint(BandEvent& e) {
    const Money balance = balanceOn(monthRows_, e.value(QStringLiteral("B_CO")).toString(), run_.options.date.day());
    // Returning here, before total_ and listed_ change, keeps a skipped bank from using up an
    // indicator. With balances 100, 0 and 50, the third bank gets k = 1 and so the second
    // indicator.
    if (balance.isZero()) {
        e.print = false;
        return;
    }
    e.band.find(QStringLiteral("sd1"))->setMoney(balance, kMoneyMask);
    total_ += balance;
    const int k = listed_++;
    Element* ind = e.band.find(QStringLiteral("ind"));
    Element* indv = e.band.find(QStringLiteral("indv"));
    Element* inf = e.band.find(QStringLiteral("inf"));
    Element* infv = e.band.find(QStringLiteral("infv"));
    if (k < 4) {
        ind->setText(texts::IndicatorNames[k]);
        // The value is rounded before the mask, which shows two decimals.
        indv->setMoney(indicators_.indicators[k].rounded(4), kMoneyMask);
        inf->setText(texts::InflationNames[k]);
        infv->setMoney(indicators_.inflation[k].rounded(4), kMoneyMask);
    } else {
        // The band's labels are shared by all rows, so from the fifth listed bank on they must be
        // blanked, or they would keep the fourth bank's texts.
        for (Element* el : {ind, indv, inf, infv}) el->setText(QStringLiteral(" "));
    }
}

void Tqr_rec_e_desp::QRBand3BeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("sdt1"))->setMoney(total_, kMoneyMask);
}
