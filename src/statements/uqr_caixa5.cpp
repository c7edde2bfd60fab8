/*
 * Builds the expense page of the cash statement, where each amount line also carries its share of
 * the month's revenue. The revenue is read once at the start of a run, before the rows are
 * attached, and serves as the common base for account, grouper and total lines. The detail event
 * drops zero accounts and adds the others to the grouper and page sums. The footers then print
 * those sums, the grouper's being cleared after each group.
 */
#include "statements/uqr_caixa5.h"

#include "shell/Generic.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaTexts.h"

using namespace vkd::report;
using namespace vkd::statements;

namespace {

const double kFigures[] = {106, 127, 148, 169};  // day, month, forecast, balance

// These values index columns_ and must keep the order of the names given to it in the header.
enum Column { C_CO, C_AGRUP, AC_COD, AC_DES, DIA_P, MES_P, PREVISTO };

// "% REC" and the four figures.
Element* addFigures(Band& band, const QString& prefix, AccountFigureLabels& figures) {
    // The share takes number 1 and the figures 2 to 5, so prefix "g" gives g1 to g5, the names
    // RelatBeforePrint makes bold.
    Element* share = &addFigure(band, prefix + u'1', 86, 18);
    for (int i = 0; i < 4; ++i) figures[size_t(i)] = &addFigure(band, prefix + QString::number(i + 2), kFigures[i], 21);
    return share;
}

}  // namespace

Tqr_caixa5::Tqr_caixa5(const CaixaChoices& choices, CaixaReads& reads) : choices_(choices), reads_(reads) {
    setUpCaixaReport(Relat);
    Band& title = Relat.addBand(BandKind::Title, 16, QStringLiteral("QRBand1"));
    title.addLabel(QStringLiteral("titulo"), {0, 2, 190, 6}, {}).alignCenter().setBold().setPointSize(10);
    addCaixaHeads(title, 9, {{QStringLiteral("h_cod"), QStringLiteral("COD"), 0, 12},
                             {QStringLiteral("h_conta"), QStringLiteral("CONTA"), 13, 72},
                             {QStringLiteral("h_rec"), QStringLiteral("% REC"), 86, 18, true},
                             {QStringLiteral("h_dia"), QStringLiteral("NO DIA"), kFigures[0], 21, true},
                             {QStringLiteral("h_mes"), QStringLiteral("NO MÊS"), kFigures[1], 21, true},
                             {QStringLiteral("h_prev"), QStringLiteral("PREVISTO"), kFigures[2], 21, true},
                             {QStringLiteral("h_saldo"), QStringLiteral("SALDO"), kFigures[3], 21, true}});

    // Groups on the first three characters of the grouper code, not the whole of it: 12301 and
    // 12302 both fall under 123 and share one footer line.
    Group& grouper = Relat.addGroup(QStringLiteral("QRGroup1"), [](const Row& r) {
        return QVariant(r.value(QStringLiteral("C_AGRUP")).toString().left(3));
    });
    grouper.header().enabled = false;

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("C_CO"), {0, 0.3, 12, 4}, QStringLiteral("C_CO"));
    detail.addField(QStringLiteral("C_DE"), {13, 0.3, 72, 4}, QStringLiteral("C_DE"));
    v1_ = addFigures(detail, QStringLiteral("v"), v_);

    Band& g = grouper.footer();
    g.name = QStringLiteral("QRBand2");
    g.height = 5.5;
    gc_ = &g.addLabel(QStringLiteral("gc"), {0, 0.5, 12, 4}, {});
    gd_ = &g.addLabel(QStringLiteral("gd"), {13, 0.5, 72, 4}, {});
    g1_ = addFigures(g, QStringLiteral("g"), g_);

    Band& summary = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand3"));
    summary.addShape({86, 0.3, 104, 0.6}, ShapeKind::HorizontalLine);
    summary.addLabel(QStringLiteral("QRLabel20"), {13, 1.5, 72, 4}, caixa::texts::TOTALIZACAO).setBold();
    t1_ = &addFigure(summary, QStringLiteral("t1"), 86, 18).setBold();
    // Level with the caption, as are the four figures below.
    t1_->rect.moveTop(1.5);
    for (int i = 0; i < 4; ++i) {
        t_[size_t(i)] = &addFigure(summary, QStringLiteral("t%1").arg(i + 2), kFigures[i], 21).setBold();
        t_[size_t(i)]->rect.moveTop(1.5);
    }

    // The handlers hold this, so the object must not be moved or copied into use after
    // construction.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    g.beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_caixa5::RelatBeforePrint(ReportEvent&) {
    Relat.element(QStringLiteral("titulo")).setText(caixa::texts::TituloDespesa + choices_.dateText);
    // The page sum is reset only here, which keeps one run's totals out of the next.
    grouper_ = page_ = AccountLine();
    // Bold sets the grouper lines apart from the account lines, and is dropped when the accounts
    // are not printed.
    const bool bold = !choices_.expenseSynthetic;
    for (const char* name : {"gc", "gd", "g1", "g2", "g3", "g4", "g5"})
        Relat.element(QString::fromLatin1(name)).setBold(bold);
    // Has to be known before the first detail line, which already shows a share of it.
    revenue_ = reads_.monthRevenue();
    Relat.setSource(rowsOf(reads_.accounts().expense));
}

void Tqr_caixa5::detalhesBeforePrint(BandEvent& e) {
    // Without bank "047" and account "8000".
    const Row& row = e.row();
    AccountLine line;
    line.day = toMoney(columns_.value(row, DIA_P));
    line.month = toMoney(columns_.value(row, MES_P));
    line.forecast = toMoney(columns_.value(row, PREVISTO));
    line.balance = line.forecast - line.month;
    // A line without amounts is neither printed nor summed, in either form of the report.
    if (line.isZero()) {
        e.print = false;
        return;
    }
    // Summed before the print choice, so that the grouper lines include the accounts that do not
    // appear.
    grouper_ += line;
    page_ += line;
    e.print = !choices_.expenseSynthetic;
    // Only the grouper lines print under "Somente Sintéticas".
    if (!e.print) return;
    showAccountLine(v_, line);
    // The share rests on the month's amount, not the day's, because the revenue is also that of
    // the month.
    v1_->setText(shareOfRevenue(line.month, revenue_));
}

void Tqr_caixa5::QRBand2BeforePrint(BandEvent& e) {
    e.print = !grouper_.isZero();
    if (e.print) {
        const Row& row = e.row();
        const QString code = columns_.value(row, AC_COD).toString();
        gc_->setText(code);
        // When the row has no grouper code to show, the description names the account and the
        // grouper it points to instead. Account 4101 with C_AGRUP 999 prints as "***  4101 -> 999
        // ***", so the amount can be traced.
        gd_->setText(!code.trimmed().isEmpty() ? columns_.value(row, AC_DES).toString()
                                               : QStringLiteral("***  ") + columns_.value(row, C_CO).toString() +
                                                     QStringLiteral(" -> ") + columns_.value(row, C_AGRUP).toString() +
                                                     QStringLiteral(" ***"));
        showAccountLine(g_, grouper_);
        g1_->setText(shareOfRevenue(grouper_.month, revenue_));
    }
    // Outside the condition, so the sum is reset whether or not the line printed.
    grouper_ = AccountLine();
}

void Tqr_caixa5::QRBand3BeforePrint(BandEvent&) {
    showAccountLine(t_, page_);
    // Worked out from the summed month amount rather than by adding the printed shares, so their
    // rounding does not build up.
    t1_->setText(shareOfRevenue(page_.month, revenue_));
}
