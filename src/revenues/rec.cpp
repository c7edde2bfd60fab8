/*
 * Totals the cash revenue of a period by ledger account and posts it on a single date, or deletes
 * what was posted for that date. Two sets of dates are involved: rec1 to rec2 select the revenue,
 * ddig is the day it is posted to. Filling all three enables Montar and Excluir; Montar fills the
 * grid and, if there is revenue, enables Incluir, which posts the rows read back from the grid. An
 * optional extra account and value can join them as a difference. Changes to the dates require a
 * new build before posting.
 */
#include "revenues/rec.h"

#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/RevenueRows.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "revenues/LineRevenue.h"
#include "revenues/RevenueTexts.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <optional>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingService;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::inRow;
using vkd::masterdata::named;
namespace texts = vkd::revenues::texts;

namespace {

// The heading row counts, so rows 1 to 14 are free for accounts; a fifteenth account makes
// MontarClick append a row.
constexpr int kGridRows = 15;

// The date check, posting and deletion all build their service here, so they work under the same
// posting options.
PostingService posting() { return PostingService(PostingOptions::lineRevenue()); }

struct ChartAccount {
    QString name;  // C_DE
    QString sn;    // C_SN
};

// The chart is looked up under the fixed company code 001, whatever the current company is. No
// matching row gives nullopt, which callers must test before using the name.
std::optional<ChartAccount> chartAccount(const QString& account) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_DE, C_SN FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :CON"));
    q.bind(QStringLiteral("CON"), account);
    q.open();
    if (q.eof()) return std::nullopt;
    return ChartAccount{q.fieldByName(QStringLiteral("C_DE")).asString(), q.fieldByName(QStringLiteral("C_SN")).asString()};
}

// A grid amount as Formata_Valor wrote it.
Money gridAmount(const QString& cell) {
    // Commas are dropped before parsing, so "1,234.56" is read as 1234.56. A blank or unreadable
    // cell counts as zero.
    return Money::parse(cell.trimmed().left(20).remove(QLatin1Char(','))).value_or(Money());
}

}  // namespace

TT_rec::TT_rec(QWidget* parent)
    : RevenueForm(QStringLiteral("T_rec"), texts::tituloRec, parent),
      ddig(named(new TDataEdit(this), "ddig")),
      rec1(named(new TDataEdit(this), "rec1")),
      rec2(named(new TDataEdit(this), "rec2")),
      Lanca(named(new vkd::grid::StringGrid(this), "Lanca")),
      tot(named(new TCurrencyEdit(this), "tot")),
      conta(named(new vkd::ui::MaskedEdit(QStringLiteral("99-99;0; "), this), "conta")),
      des_con(named(descriptionPanel(this, 300), "des_con")),
      vlr_con(named(new TCurrencyEdit(this), "vlr_con")),
      Montar(button("Montar", QStringLiteral("&Montar"))),
      Incluir(button("Incluir", QStringLiteral("&Incluir"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    rec1->setTag(1);
    rec2->setTag(1);
    conta->setMaximumWidth(60);
    vlr_con->setMaximumWidth(130);
    tot->setEnabled(false);
    tot->setMaximumWidth(150);

    auto* dates = new QHBoxLayout;
    QGroupBox* posted = vkd::masterdata::group(QStringLiteral(" Disponibilidade "), this);
    (new QFormLayout(posted))->addRow(QStringLiteral("Competência:"), ddig);
    QGroupBox* revenue = vkd::masterdata::group(QStringLiteral(" Receita "), this);
    auto* revenueFields = new QFormLayout(revenue);
    revenueFields->addRow(QStringLiteral("Competência Inicial:"), rec1);
    revenueFields->addRow(QStringLiteral("Competência Final:"), rec2);
    dates->addWidget(posted);
    dates->addWidget(revenue);
    body()->addLayout(dates);

    Lanca->setFixedRows(1);
    // The widths add up to 618 of the grid's 660, leaving 42 for the scroll bar and frame.
    Lanca->setColumns({{QStringLiteral("CONTA"), 69, Qt::AlignHCenter},
                       {QStringLiteral("DESCRIÇÃO"), 426, Qt::AlignLeft},
                       GridColumn::amount(QStringLiteral("VALOR"), 123)});
    Lanca->setDefaultRowHeight(20);
    Lanca->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lanca->setFixedSize(660, 260);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    body()->addWidget(Lanca);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Valor Total:"), inRow({tot}));
    body()->addLayout(total);

    QGroupBox* difference = vkd::masterdata::group(QStringLiteral(" Diferenças "), this);
    auto* differenceFields = new QFormLayout(difference);
    differenceFields->addRow(QStringLiteral("Conta:"), inRow({conta, des_con, vlr_con}));
    body()->addWidget(difference);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Montar, Incluir, Excluir, Limpar, Sair}) buttons->addWidget(b);
    body()->addLayout(buttons);
    resetGrid();
    for (QPushButton* b : {Montar, Incluir, Excluir}) b->setEnabled(false);

    for (TDataEdit* d : {ddig, rec1, rec2}) onExit(d, [this] { ddigExit(); });
    onExit(conta, [this] { contaExit(); });
    onExit(vlr_con, [this] { vlr_conExit(); });
    onClick(Montar, [this] { MontarClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void TT_rec::activated() {
    // The form can be activated again while in use; focus moves to the posting date only while
    // that is still empty.
    if (!filled(ddig)) ddig->setFocus();
}

void TT_rec::resetGrid() {
    Lanca->setRowCount(kGridRows);
    Lanca->clearCells();
}

// All three buttons go off first, so a refused posting date leaves nothing to click. Incluir is
// not switched back on here: a grid built for other dates must not be posted, and only MontarClick
// enables it.
void TT_rec::ddigExit() {
    for (QPushButton* b : {Montar, Incluir, Excluir}) b->setEnabled(false);
    if (filled(ddig) && !postingDateAccepted(ddig, posting())) return;
    if (filled(ddig) && filled(rec1) && filled(rec2)) {
        Montar->setEnabled(true);
        Excluir->setEnabled(true);
    }
}

void TT_rec::contaExit() {
    des_con->clear();
    const QString account = conta->text().trimmed();
    if (account.isEmpty()) return;
    const std::optional<ChartAccount> found = chartAccount(account);
    const QString* refusal = nullptr;
    // The order matters: the missing account is tested first because the last test reads the chart
    // row. An account ending in 00 is refused even though the chart has it, and so is one whose
    // C_SN is 0.
    if (!found)
        refusal = &texts::contaNaoEncontrada;
    else if (account.right(2) == QLatin1String("00"))
        refusal = &texts::contaNaoPermite;
    else if (found->sn.trimmed() == QLatin1String("0"))
        refusal = &texts::contaAtualizaSaldo;
    if (!refusal) {
        des_con->setText(found->name);
        return;
    }
    vkd::ui::showWarning(*refusal);
    conta->setText(QString());
    vkd::ui::returnFocus(conta);
}

void TT_rec::vlr_conExit() {
    if (Montar->isEnabled())
        Montar->setFocus();
    else if (Excluir->isEnabled())
        Excluir->setFocus();
}

void TT_rec::MontarClick() {
    // Posting is disabled and the old grid emptied before the query, so a failed read cannot leave
    // earlier figures ready to post.
    Incluir->setEnabled(false);
    vkd::masterdata::setMoney(tot, Money());
    resetGrid();
    vkd::revenues::LineRevenueQuery query;
    query.company = empresa_atual.str();
    query.first = dateOf(rec1);
    query.last = dateOf(rec2);
    query.deductsControls = vkd::revenues::deductsControls(nome_empresa.str());
    // At a company that deducts the controls, controls that cannot be read
    // stop the build: revenue without its deduction would be overstated.
    const std::vector<vkd::revenues::LineRevenue> lines = vkd::revenues::lineRevenues(vkd::db::mainConnection(), query);

    QMap<QString, std::optional<ChartAccount>> accounts;
    Money total;
    for (const vkd::revenues::LineRevenue& line : lines) {
        Money amount = line.cash;
        if (amount <= Money()) continue;
        // The line is added to the total before its amount is merged with the row's. Two lines of
        // 100.00 and 50.00 on one account give 150.00 in both places; adding after the merge would
        // count the first line twice, making 250.00.
        total += amount;
        int row = -1;
        // Rows fill from the top without gaps, so the first blank row proves that the account is
        // not further down. The search stops at that row or at the account's own.
        for (int r = 1; r < Lanca->rowCount() && row < 0; ++r) {
            const QString held = Lanca->cell(L_CONTA, r).trimmed();
            if (held.isEmpty() || held == line.account) row = r;
        }
        if (row < 0) row = Lanca->appendRow();
        if (Lanca->cell(L_CONTA, row).trimmed() == line.account) amount += gridAmount(Lanca->cell(L_VALOR, row));
        // Failed lookups are cached as well, so several lines on the same unknown account cost one
        // query.
        if (!accounts.contains(line.account)) accounts.insert(line.account, chartAccount(line.account));
        const std::optional<ChartAccount>& found = accounts.value(line.account);
        if (!found) {
            vkd::ui::showMessage(texts::linhaSemConta(line.line));
            continue;
        }
        // The leading blanks are part of the cell, which is why each read of this column trims it.
        Lanca->setCell(L_CONTA, row, QStringLiteral("  ") + line.account);
        Lanca->setCell(L_DESCRICAO, row, found->name);
        Lanca->setCell(L_VALOR, row, Formata_Valor(amount, 16));
    }
    vkd::masterdata::setMoney(tot, total);
    if (total > Money()) Incluir->setEnabled(true);
}

void TT_rec::IncluirClick() {
    // Declining clears the whole form, unlike ExcluirClick, which leaves it as it was.
    if (!Confirma_Operacao(op_inclusao)) {
        LimparClick();
        return;
    }
    std::vector<vkd::ledger::RevenueEntry> rows;
    for (int r = 1; r < Lanca->rowCount(); ++r) {
        const QString account = Lanca->cell(L_CONTA, r).trimmed();
        // The account doubles as the document of the entry, and the duplicate check below searches
        // by both.
        if (!account.isEmpty()) rows.push_back({account, account, gridAmount(Lanca->cell(L_VALOR, r))});
    }
    const QString difference = conta->text().trimmed();
    if (!difference.isEmpty() && !vlr_con->Value().isZero()) {
        // A difference on an account already in the grid would give two entries with the same
        // account and document. It is refused here, before anything is posted. A negative
        // difference is accepted, since only zero is skipped.
        for (const auto& row : rows)
            if (row.account == difference) throw vkd::ledger::PostingRefused(texts::diferencaNaMontagem(difference));
        rows.push_back({difference, difference, vlr_con->Value()});
    }
    const QString company = empresa_atual.str();
    const QDate date = dateOf(ddig);
    PostingService rule = posting();
    // The callback returns a refusal text when the account is already posted for this company and
    // date, or nullopt to let the row through. It queries on the posting service's own connection.
    vkd::ledger::postRevenueRows(rule, company, date, rows, [&](const vkd::ledger::RevenueEntry& row) {
        return vkd::ledger::revenueRowExists(rule.connection(), company, date, row.account, row.document)
                   ? std::optional(texts::contaJaIntegrada(row.account))
                   : std::nullopt;
    });
    // An exception while posting skips this, so the grid and dates stay for another attempt.
    LimparClick();
}

void TT_rec::ExcluirClick() {
    if (!Confirma_Operacao(op_exclusao)) return;
    PostingService rule = posting();
    // Deletion goes by company and posting date; the grid and the revenue period are not passed,
    // so no build is needed first.
    vkd::ledger::deleteRevenueRows(rule, empresa_atual.str(), dateOf(ddig));
    LimparClick();
}

void TT_rec::LimparClick() {
    // Emptying the dates from code does not run ddigExit, so the buttons are switched off here as
    // well.
    for (QPushButton* b : {Montar, Incluir, Excluir}) b->setEnabled(false);
    for (TDataEdit* d : {ddig, rec1, rec2}) d->setText(QString());
    vkd::masterdata::setMoney(tot, Money());
    resetGrid();
    ddig->setFocus();
}
