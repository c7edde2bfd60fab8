/*
 * Keeps the typed revenue of one date: it lists the date's rows, adds one, deletes one or deletes
 * all that are listed. The checks run as a chain, ddigExit to contaExit to docExit, and the last
 * step looks up the key and decides whether Incluir or Excluir is offered. dateAccepted_ lets
 * docExit work only on a date that passed its checks. The deletes work from listed_ and loaded_,
 * the rows as they were read, so that a change by another user in between is noticed and reported.
 */
#include "revenues/receita2.h"

#include "ledger/ChangedMeanwhile.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "ledger/RevenueRows.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "revenues/RevenueTexts.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using vkd::ledger::ListedRevenue;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingService;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::inRow;
using vkd::masterdata::named;
namespace texts = vkd::revenues::texts;

namespace {

// Shared by the date check and the writes, so that they all run with the line revenue options.
PostingService posting() { return PostingService(PostingOptions::lineRevenue()); }

// One name for registering the caller and for opening the look-up; together with the letter F it
// must be the same in both places.
const QString kAccountLookup = QStringLiteral("T_contas2");

}  // namespace

// The grid's columns follow the GridColumn enum, which openGrid and DBGrid1DblClick use to address
// the cells. The handlers are connected after the grid has been emptied and the buttons disabled.
TT_receita2::TT_receita2(QWidget* parent)
    : RevenueForm(QStringLiteral("T_receita2"), texts::tituloReceita2, parent),
      ddig(named(new TDataEdit(this), "ddig")),
      conta(named(new vkd::ui::MaskedEdit(QStringLiteral("99-99;0; "), this), "conta")),
      SpeedButton1(named(vkd::masterdata::speedButton(QStringLiteral("Consulta Contas"), this), "SpeedButton1")),
      des_con(named(descriptionPanel(this, 300), "des_con")),
      doc(named(new vkd::shell::UpperCaseEdit(10, this), "doc")),
      vlr(named(new TCurrencyEdit(this), "vlr")),
      DBGrid1(named(new vkd::grid::StringGrid(this), "DBGrid1")),
      Incluir(button("Incluir", QStringLiteral("&Incluir"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Excluir2(button("Excluir2", QStringLiteral("Excluir &Todas"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    ddig->setTag(1);
    conta->setMaximumWidth(60);
    doc->setMaximumWidth(110);
    vlr->setMaximumWidth(130);
    QGroupBox* date = vkd::masterdata::group(QStringLiteral(" Disponibilidade "), this);
    auto* dateFields = new QFormLayout(date);
    dateFields->addRow(QStringLiteral("Competência:"), inRow({ddig}));
    body()->addWidget(date);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Conta:"), inRow({conta, SpeedButton1, des_con}));
    fields->addRow(QStringLiteral("Documento:"), inRow({doc}));
    fields->addRow(QStringLiteral("Valor:"), inRow({vlr}));
    body()->addLayout(fields);
    DBGrid1->setFixedRows(1);
    DBGrid1->setColumns({{QStringLiteral("CONTA"), 50, Qt::AlignHCenter},
                         {QStringLiteral("DESCRIÇÃO"), 323, Qt::AlignLeft},
                         {QStringLiteral("DOC"), 83, Qt::AlignHCenter},
                         vkd::grid::GridColumn::amount(QStringLiteral("VALOR"), 102)});
    DBGrid1->setRowSelect(true);
    DBGrid1->setFixedSize(600, 200);
    // Reached by mouse only, so Tab passes from the fields to the buttons without stopping at the
    // list.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    body()->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Incluir, Excluir, Excluir2, Limpar, Sair}) buttons->addWidget(b);
    body()->addLayout(buttons);
    closeGrid();
    for (QPushButton* b : {Incluir, Excluir, Excluir2}) b->setEnabled(false);

    onExit(ddig, [this] { ddigExit(); });
    onExit(conta, [this] { contaExit(); });
    onExit(doc, [this] { docExit(); });
    setLookup(conta, [this] { SpeedButton1Click(); });
    setLookupButton(SpeedButton1, [this] { SpeedButton1Click(); });
    vkd::shell::LookupCallers::registerCaller(kAccountLookup, u'F', conta, [this] { contaExit(); }, doc);
    DBGrid1->setOnDoubleClick([this](int, int row) { DBGrid1DblClick(row); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Excluir2, [this] { Excluir2Click(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

// With a date already typed the focus stays where it is, so coming back to the window does not
// interrupt an entry.
void TT_receita2::activated() {
    if (!filled(ddig)) ddig->setFocus();
}

// Empties the grid and listed_ together, since Excluir2Click deletes what listed_ holds and must
// not act on rows no longer shown. The two rows left are the header and one blank line.
void TT_receita2::closeGrid() {
    DBGrid1->setRowCount(2);
    DBGrid1->clearCells();
    listed_.clear();
}

// Reads the date's rows afresh into the grid and listed_, in step: grid row 1 is listed_[0], row 2
// is listed_[1].
void TT_receita2::openGrid() {
    closeGrid();
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M_CON, C_DE, M_DOC, M_PAR, M_VAL FROM VKDCAIXA"));
    // An inner join: a row appears only if its account has a VKDCONTA record under '001', where
    // the description comes from.
    q.add(QStringLiteral("JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN ORDER BY M_CON, M_DOC, M_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DAT"), dateOf(ddig))
        .bind(QStringLiteral("BAN"), vkd::ledger::kRevenueBank);
    q.open();
    int row = 1;
    for (; !q.eof(); q.next(), ++row) {
        // The instalment has no column in the grid; it is kept here because the deletes need the
        // whole row as it was read.
        const ListedRevenue listed{q.fieldByName(QStringLiteral("M_CON")).asString(),
                                   q.fieldByName(QStringLiteral("M_DOC")).asString(),
                                   q.fieldByName(QStringLiteral("M_PAR")).asInt(),
                                   q.fieldByName(QStringLiteral("M_VAL")).asMoney()};
        // closeGrid left one blank data row, so the first record fills it and each later one
        // appends its own.
        if (row >= DBGrid1->rowCount()) DBGrid1->appendRow();
        DBGrid1->setCell(G_CONTA, row, listed.account);
        DBGrid1->setCell(G_DESCRICAO, row, q.fieldByName(QStringLiteral("C_DE")).asString());
        DBGrid1->setCell(G_DOC, row, listed.document);
        // DBGrid1DblClick parses this text back into an amount, so the format has to stay one that
        // Money::parse reads.
        DBGrid1->setCell(G_VALOR, row, listed.amount.format(u"#,##0.00"));
        listed_.push_back(listed);
    }
}

// Starts from nothing accepted and nothing listed; only a date that passes brings back Excluir2,
// the list and the check of the key below it.
void TT_receita2::ddigExit() {
    // Cleared before the early returns, so that after a blank or refused date docExit offers
    // neither Incluir nor Excluir.
    dateAccepted_ = false;
    for (QPushButton* b : {Incluir, Excluir, Excluir2}) b->setEnabled(false);
    closeGrid();
    if (!filled(ddig)) return;
    if (!postingDateAccepted(ddig, posting())) return;
    dateAccepted_ = true;
    Excluir2->setEnabled(true);
    openGrid();
    // Leaving the date's group checks the account too.
    contaExit();
}

// Shows the account's name or refuses the account, then goes on to docExit in either case, because
// the buttons depend on account and document together.
void TT_receita2::contaExit() {
    des_con->clear();
    if (!conta->text().trimmed().isEmpty()) {
        if (auto name = vkd::ledger::revenueAccountName(vkd::db::mainConnection(), conta->text())) {
            des_con->setText(*name);
        } else {
            vkd::ui::showMessage(texts::naoContaReceita);
            // The emptied account makes the docExit call below stop early, with both buttons
            // disabled.
            conta->setText(QString());
            vkd::ui::returnFocus(conta);
        }
    }
    docExit();
}

// The account look-up writes the chosen account, runs contaExit and moves to
// the document.
void TT_receita2::SpeedButton1Click() { vkd::shell::openLookup(kAccountLookup, u'F', this); }

// Looks up the date, account and document. No row offers Incluir with the amount open; a typed row
// offers Excluir with its amount locked; an imported row is shown with neither button.
void TT_receita2::docExit() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    vlr->setEnabled(true);
    // Reset before the guard, so that an incomplete key never leaves an earlier row ready for
    // deletion.
    loaded_.reset();
    if (!dateAccepted_ || conta->text().trimmed().isEmpty() || doc->text().trimmed().isEmpty()) return;
    const auto row = vkd::ledger::findRevenueRow(vkd::db::mainConnection(), empresa_atual.str(), dateOf(ddig),
                                                 conta->text(), doc->text());
    if (!row) {
        Incluir->setEnabled(true);
        return;
    }
    vkd::masterdata::setMoney(vlr, row->amount);
    // The import's row is shown as it is; only the import's reversal removes it.
    Excluir->setEnabled(!row->imported);
    // The amount and instalment are remembered as found, so that ExcluirClick can tell whether the
    // row has changed since.
    if (!row->imported) loaded_ = ListedRevenue{conta->text(), doc->text(), row->instalment, row->amount};
    vlr->setEnabled(false);
}

// Copies the listed row into the fields and lets contaExit and docExit look it up again, so the
// buttons follow the database and not the grid. If the row has gone meanwhile, the grid's amount
// stays in the field and Incluir is offered.
void TT_receita2::DBGrid1DblClick(int row) {
    // Leaves out the header and the blank line of an empty list.
    if (row < 1 || DBGrid1->cell(G_CONTA, row).trimmed().isEmpty()) return;
    conta->setText(DBGrid1->cell(G_CONTA, row));
    des_con->setText(DBGrid1->cell(G_DESCRICAO, row));
    doc->setText(DBGrid1->cell(G_DOC, row));
    vkd::masterdata::setMoney(vlr, vkd::Money::parse(DBGrid1->cell(G_VALOR, row)).value_or(vkd::Money()));
    contaExit();
}

void TT_receita2::IncluirClick() {
    // A zero amount is not posted; the click ends without a question.
    if (vlr->Value().isZero()) return;
    if (!Confirma_Operacao(op_inclusao)) return;
    PostingService rule = posting();
    const QString company = empresa_atual.str();
    const QDate date = dateOf(ddig);
    // Another user may have typed or imported the key since it was looked up.
    vkd::ledger::postRevenueRows(rule, company, date, {{conta->text(), doc->text(), vlr->Value()}},
                                 [&](const vkd::ledger::RevenueEntry& row) {
                                     // The search uses the connection of the posting service, so
                                     // it sees the key as the posting itself does. It gives back a
                                     // text when the key is taken and nullopt when it is free.
                                     return vkd::ledger::findRevenueRow(rule.connection(), company, date, row.account,
                                                                        row.document)
                                                ? std::optional(texts::receitaJaLancada)
                                                : std::nullopt;
                                 });
    LimparClick();
    // LimparClick emptied the grid but kept the date, so the list is read again and includes the
    // new row.
    if (filled(ddig)) openGrid();
}

void TT_receita2::ExcluirClick() {
    if (!loaded_) return;
    if (!Confirma_Operacao(op_exclusao)) return;
    // Copied because the reload below runs docExit, which resets loaded_.
    const ListedRevenue shown = *loaded_;
    const QString company = empresa_atual.str();
    const QDate date = dateOf(ddig);
    const bool deleted = vkd::ledger::writeOrReload(
        [&] {
            PostingService rule = posting();
            vkd::db::Transaction tx(rule.connection());
            // Exactly one row must go. If the listed row was 100.00 and now holds 150.00, it no
            // longer matches what was shown, and the exception leaves before the commit.
            if (vkd::ledger::deleteListedRevenueRows(rule, company, date, {shown}) != 1) {
                const auto now = vkd::ledger::findRevenueRow(rule.connection(), company, date, shown.account,
                                                             shown.document);
                throw vkd::ledger::ChangedMeanwhile(
                    now && !now->imported ? texts::receitaAlteradaNaLista(shown.account, shown.document)
                                          : texts::receitaExcluidaNaLista(shown.account, shown.document));
            }
            tx.commit();
        },
        // The list and the row as they are now.
        [this] {
            openGrid();
            docExit();
        });
    // After a conflict the fields stay, showing the reloaded state, so that the user can decide
    // again.
    if (deleted) LimparClick();
}

// Deletes the rows that were listed, not whatever the date holds now, and collects a line for each
// typed row that remains. Such rows do not stop the deletion of the others.
void TT_receita2::Excluir2Click() {
    if (!Confirma_Operacao(op_exclusao)) return;
    // LimparClick empties listed_, and the comparison needs the rows as the user saw them.
    const std::vector<ListedRevenue> shown = listed_;
    const QString company = empresa_atual.str();
    const QDate date = dateOf(ddig);
    QStringList left;
    {
        PostingService rule = posting();
        vkd::db::Transaction tx(rule.connection());
        vkd::ledger::deleteListedRevenueRows(rule, company, date, shown);
        // What is left was typed, or changed, by another user since the list was read.
        for (const ListedRevenue& now : vkd::ledger::typedRevenueRows(rule.connection(), company, date)) {
            // The same key in the old list means the row was changed; a key that was not there
            // means it was added.
            const bool wasListed = std::any_of(shown.begin(), shown.end(),
                                               [&now](const ListedRevenue& r) { return r.sameKey(now); });
            left << (wasListed ? texts::receitaAlteradaNaLista(now.account, now.document)
                               : texts::receitaIncluidaNaLista(now.account, now.document));
        }
        tx.commit();
    }
    LimparClick();
    if (filled(ddig)) openGrid();
    // Shown last, when the grid behind the message already lists the remaining rows.
    if (!left.isEmpty()) vkd::ui::showError(left.join(QLatin1Char('\n')));
}

// dateAccepted_ is left alone along with the date, so docExit goes on working for the next
// document of that date.
void TT_receita2::LimparClick() {
    closeGrid();
    loaded_.reset();
    for (QPushButton* b : {Incluir, Excluir, Excluir2}) b->setEnabled(false);
    conta->setText(QString());
    des_con->clear();
    doc->clear();
    vlr->setEnabled(true);
    if (filled(ddig))
        conta->setFocus();
    else
        ddig->setFocus();
}
