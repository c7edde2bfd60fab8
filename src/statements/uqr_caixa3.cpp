/*
 * Prints the position of each bank, or of each grouper of banks, as five figures with a total
 * line. RelatBeforePrint prepares two things that must match by bank code: the rows to list and
 * the positions_ map with the figures. For banks, one pass over a query fills both; for groupers,
 * the rows come from their own query and grouperBanks_ says which banks to add up. The detail
 * handler looks up the figures for each row, prints them and adds them to totals_, which the
 * summary shows.
 */
#include "statements/uqr_caixa3.h"

#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaReads.h"
#include "statements/CaixaTexts.h"

#include <algorithm>
#include <memory>

using namespace vkd::report;
using namespace vkd::statements;

namespace {

// Left edges of the five figure columns. They are 24 apart, the width of each column, so together
// they fill 70 to 190, the same 120 that the summary's rule spans.
const double kColumns[] = {70, 94, 118, 142, 166};

enum Column { CODIGO, DESCRICAO };

// The five figures of a position line into their labels.
void show(const std::array<Element*, 5>& labels, const BankPosition& p) {
    // The order must match the column heads: previous, inflows, outflows, transfers, final.
    const vkd::Money values[] = {p.previous, p.inflows, p.outflows, p.transfers, p.final};
    for (size_t i = 0; i < 5; ++i) labels[i]->setMoney(values[i]);
}

}  // namespace

Tqr_caixa3::Tqr_caixa3(const CaixaChoices& choices, CaixaReads& reads) : choices_(choices), reads_(reads) {
    setUpCaixaReport(Relat);
    Band& title = Relat.addBand(BandKind::Title, 22, QStringLiteral("QRBand1"));
    title.addLabel(QStringLiteral("titulo"), {0, 2, 190, 6}, {}).alignCenter().setBold().setPointSize(11);
    title.addLabel(QStringLiteral("QRLabel1"), {0, 9, 60, 4}, QStringLiteral("BANCOS")).setBold();
    title.addLabel(QStringLiteral("QRLabel2"), {kColumns[0], 9, 24, 4}, QStringLiteral("SALDO")).alignRight().setBold();
    title.addLabel(QStringLiteral("QRLabel3"), {kColumns[1], 9, 72, 4}, QStringLiteral("MOVIMENTAÇÕES")).alignCenter().setBold();
    title.addLabel(QStringLiteral("QRLabel4"), {kColumns[4], 9, 24, 4}, QStringLiteral("SALDO")).alignRight().setBold();
    addCaixaHeads(title, 14, {{QStringLiteral("h_cod"), QStringLiteral("COD"), 0, 10},
                              {QStringLiteral("h_des"), QStringLiteral("DESCRIÇÃO"), 11, 58},
                              {QStringLiteral("h_ant"), QStringLiteral("ANTERIOR"), kColumns[0], 24, true},
                              {QStringLiteral("h_ent"), QStringLiteral("ENTRADAS"), kColumns[1], 24, true},
                              {QStringLiteral("h_sai"), QStringLiteral("SAÍDAS"), kColumns[2], 24, true},
                              {QStringLiteral("h_tra"), QStringLiteral("TRANSFERÊNCIAS"), kColumns[3], 24, true},
                              {QStringLiteral("h_fin"), QStringLiteral("FINAL"), kColumns[4], 24, true}});
    // The whole word in its column, a size smaller than the other heads.
    Relat.element(QStringLiteral("h_tra")).setPointSize(7);

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    banco1_ = &detail.addLabel(QStringLiteral("banco1"), {0, 0.3, 10, 4}, {});
    banco2_ = &detail.addLabel(QStringLiteral("banco2"), {11, 0.3, 58, 4}, {});
    for (int i = 0; i < 5; ++i) v_[size_t(i)] = &addFigure(detail, QStringLiteral("v%1").arg(i + 1), kColumns[i], 24);

    Band& summary = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand3"));
    summary.addShape({kColumns[0], 0.3, 120, 0.6}, ShapeKind::HorizontalLine);
    summary.addLabel(QStringLiteral("QRLabel20"), {11, 1.5, 58, 4}, caixa::texts::Totalizacao).setBold();
    for (int i = 0; i < 5; ++i) {
        t_[size_t(i)] = &addFigure(summary, QStringLiteral("t%1").arg(i + 1), kColumns[i], 24).setBold();
        t_[size_t(i)]->rect.moveTop(1.5);
    }

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_caixa3::RelatBeforePrint(ReportEvent&) {
    Relat.element(QStringLiteral("titulo")).setText(caixa::texts::TituloPosicao + choices_.dateText);
    totals_ = BankPosition();
    const QDate date = choices_.date();
    const QString registry = empresa_cadastros.str();
    // Both maps are emptied before the mode is chosen, so that figures or groupings from an
    // earlier run cannot enter this one.
    grouperBanks_.clear();
    positions_.clear();
    if (!choices_.perGrouper) {
        readBanks();
        return;
    }
    // The balances are read for the current company, while the assignment of banks to groupers
    // below is read for the registry company.
    for (const auto& [bank, row] : monthRows(empresa_atual.str(), date))
        positions_[bank] = positionOf(row, date.day(), choices_.accumulated);
    // A grouper counts its banks of the registry company only, so a code
    // kept under two companies is counted once.
    grouperBanks_ = banksByGrouper(registry);
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT A_COD AS CODIGO, A_DES AS DESCRICAO FROM VKDAGRUP ORDER BY A_COD"));
    q.open();
    Relat.setRows(vkd::reports::reportRows(q));
}

// Reads the query once, turning each record into a report row and, where it has month data, into
// an entry of positions_.
void Tqr_caixa3::readBanks() {
    // The rows keep the bank's columns only; a bank without its month row
    // has no position.
    vkd::db::Query& q = reads_.banks();
    const QStringList names = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("B_AGR"),
                               QStringLiteral("B_SEQ")};
    int at[4];
    for (int i = 0; i < 4; ++i) at[i] = vkd::reports::columnPosition(q, names[i]);
    const int bank = vkd::reports::columnPosition(q, QStringLiteral("S_BAN"));
    const int opening = vkd::reports::columnPosition(q, QStringLiteral("S_SAL"));
    int sums[6];
    const char* const sumNames[] = {"DEP_ANT", "SAQ_ANT", "TRA_ANT", "DEP_DIA", "SAQ_DIA", "TRA_DIA"};
    for (int i = 0; i < 6; ++i) sums[i] = vkd::reports::columnPosition(q, QString::fromLatin1(sumNames[i]));
    // The row table gets its names sorted, so the values must be put in the same order. Here that
    // is B_AGR, B_SEQ, CODIGO, DESCRICAO, which makes from hold at[2], at[3], at[0] and at[1].
    std::vector<QString> sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    int from[4];  // the query's column of each sorted name
    for (int i = 0; i < 4; ++i) from[i] = at[names.indexOf(sorted[size_t(i)])];
    // One table of names is shared by all rows, so each row stores just its values.
    const auto table = std::make_shared<const RowNames>(std::move(sorted));
    std::vector<Row> rows;
    for (; !q.eof(); q.next()) {
        QList<QVariant> values;
        values.reserve(4);
        for (int i = 0; i < 4; ++i) values.append(q.cell(from[i]).asString());
        rows.emplace_back(table, std::move(values));
        // The row has already been added at this point, so the bank stays in the list and only its
        // figures are missing.
        if (q.cell(bank).isNull()) continue;
        MonthToDay m;
        m.opening = q.cell(opening).asMoney();
        // The first three sums are the amounts before the day and the last three those of the day,
        // in the same order: for f = 1, SAQ_ANT is sums[1] and SAQ_DIA is sums[4].
        for (int f = 0; f < 3; ++f) {
            m.before[f] = q.cell(sums[f]).asMoney();
            m.day[f] = q.cell(sums[3 + f]).asMoney();
        }
        // The key is trimmed because the detail handler looks it up with a trimmed code; a padded
        // key would not be found.
        positions_[q.cell(bank).asString().trimmed()] = positionOf(m, choices_.accumulated);
    }
    Relat.setRows(std::move(rows));
}

void Tqr_caixa3::detalhesBeforePrint(BandEvent& e) {
    const QString code = columns_.value(e.row(), CODIGO).toString().trimmed();
    banco1_->setText(code);
    banco2_->setText(columns_.value(e.row(), DESCRICAO).toString());
    BankPosition line;
    // A bank without a position adds nothing, so the line stays at zero.
    auto add = [&](const QString& bank) {
        if (auto p = positions_.find(bank); p != positions_.end()) line += p->second;
    };
    if (choices_.perGrouper) {
        auto banks = grouperBanks_.find(code);
        // A grouper without banks is not in the map and also gives a zero line.
        if (banks != grouperBanks_.end())
            for (const QString& bank : banks->second) add(bank);
    } else {
        add(code);
    }
    show(v_, line);
    // Added before the decision to print, which does not upset the totals: only a line that is
    // zero can be held back.
    totals_ += line;
    // A zero line still prints when its code is in kAlwaysShown. In grouper mode the code compared
    // is the grouper's, not a bank's.
    e.print = !line.isZero() || std::find(std::begin(caixa::kAlwaysShown), std::end(caixa::kAlwaysShown), code) !=
                                    std::end(caixa::kAlwaysShown);
}

void Tqr_caixa3::QRBand3BeforePrint(BandEvent&) { show(t_, totals_); }
