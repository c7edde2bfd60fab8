/*
 * Lists the instalments paid in a period and posts them on one posting date, or takes them out
 * again. Leaving a date runs ddigExit, which enables Montar once all three dates are there;
 * MontarClick then fills list_, the grid and the total and records the posting date. IncluirClick
 * and ExcluirClick hand that list and date to the receivables functions, show the outcome and
 * clear the form. The grid is display only: both operations work from list_ and postingDate_,
 * which dropList empties together.
 */
#include "revenues/recebiveis.h"

#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "revenues/ImportTexts.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::inRow;
using vkd::masterdata::named;
namespace texts = vkd::revenues::texts;
namespace receivables = vkd::revenues::receivables;

namespace {

// The month check, the inclusion and the exclusion all take their service from here, so the three
// cannot differ in their posting options.
vkd::ledger::PostingService posting() {
    return vkd::ledger::PostingService(vkd::ledger::PostingOptions::receivables());
}

using StaleLine = QString (*)(const QString&, const QDate&, const QString&);

// The success text and the counts, or, when nothing was done, what says so;
// then each receipt left out, with why, and each whose record had lost its
// movement.
QString outcome(const QString& success, const QString& nothing, const QString& counts,
                const receivables::Counts& c, StaleLine stale) {
    // The opening text depends on c.done alone: with 0 done and 2 refused it is the "nothing"
    // text, then the counts, then two lines of reasons. stale is a function pointer because the
    // inclusion and the exclusion word a lost movement differently.
    QString text = (c.done > 0 ? success : nothing) + QStringLiteral("\n") + counts;
    for (const receivables::Refused& r : c.refused) text += QStringLiteral("\n") + texts::recebivelRecusado(r.document, r.why);
    for (const receivables::Stale& s : c.stale) text += QStringLiteral("\n") + stale(s.document, s.date, s.bank);
    return text;
}

}  // namespace

// The columns must stand in the order of the GridColumn enum, since MontarClick addresses the
// cells by it. The handlers are connected last, when the widgets and the grid are already set up.
TT_recebives::TT_recebives(QWidget* parent)
    : RevenueForm(QStringLiteral("T_recebives"), texts::tituloRecebiveis, parent),
      ddig(named(new TDataEdit(this), "ddig")),
      ori(named(new QComboBox(this), "ori")),
      rec1(named(new TDataEdit(this), "rec1")),
      rec2(named(new TDataEdit(this), "rec2")),
      ban1(named(new TTextEdit(this), "ban1")),
      ban2(named(new TTextEdit(this), "ban2")),
      DBGrid1(named(new vkd::grid::StringGrid(this), "DBGrid1")),
      tot(named(new TCurrencyEdit(this), "tot")),
      Montar(button("Montar", QStringLiteral("&Montar"))),
      Incluir(button("Incluir", QStringLiteral("&Incluir"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    rec1->setTag(1);
    rec2->setTag(1);
    // MontarClick reads index 1 as vouchers and any other index as invoices, so the order of these
    // items matters.
    ori->addItems({QStringLiteral("Notas Fiscais"), QStringLiteral("Vales")});
    ori->setCurrentIndex(0);
    for (TTextEdit* b : {ban1, ban2}) {
        b->setMaxLength(3);
        b->setMaximumWidth(50);
    }
    tot->setEnabled(false);
    tot->setMaximumWidth(150);

    QGroupBox* filter = vkd::masterdata::group(QStringLiteral(" Filtro "), this);
    auto* fields = new QFormLayout(filter);
    fields->addRow(QStringLiteral("Competência:"), inRow({ddig}));
    fields->addRow(QStringLiteral("Origem:"), inRow({ori}));
    fields->addRow(QStringLiteral("Recebimento Inicial:"), inRow({rec1}));
    fields->addRow(QStringLiteral("Recebimento Final:"), inRow({rec2}));
    fields->addRow(QStringLiteral("Banco Inicial:"), inRow({ban1}));
    fields->addRow(QStringLiteral("Banco Final:"), inRow({ban2}));
    body()->addWidget(filter);

    QGroupBox* paid = vkd::masterdata::group(QStringLiteral(" Recebimentos"), this);
    auto* paidLayout = new QVBoxLayout(paid);
    DBGrid1->setFixedRows(1);
    DBGrid1->setColumns({{QStringLiteral("FATURA"), 61, Qt::AlignHCenter},
                         {QStringLiteral("PAR"), 27, Qt::AlignHCenter},
                         {QStringLiteral("CLIENTE"), 55, Qt::AlignHCenter},
                         {QStringLiteral("DESCRIÇÃO"), 299, Qt::AlignLeft},
                         vkd::grid::GridColumn::date(QStringLiteral("DATA"), 75, Qt::AlignHCenter),
                         vkd::grid::GridColumn::amount(QStringLiteral("VALOR"), 93),
                         {QStringLiteral("BANCO"), 45, Qt::AlignHCenter},
                         {QStringLiteral("CONTA"), 45, Qt::AlignHCenter}});
    DBGrid1->setRowSelect(true);
    DBGrid1->setFixedSize(740, 260);
    // Focus by click only keeps the grid out of the Tab order.
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    paidLayout->addWidget(DBGrid1);
    body()->addWidget(paid);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Valor Total:"), inRow({tot}));
    body()->addLayout(total);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Montar, Incluir, Excluir, Limpar, Sair}) buttons->addWidget(b);
    body()->addLayout(buttons);
    for (QPushButton* b : {Montar, Incluir, Excluir}) b->setEnabled(false);
    // Needs the fixed row and the columns set above, as it gives the grid its blank starting
    // state.
    dropList();

    for (TDataEdit* d : {ddig, rec1, rec2}) onExit(d, [this] { ddigExit(); });
    // activated comes from the user's choice, not from setCurrentIndex, and also when the same
    // item is picked again; that too empties the list.
    on(ori, &QComboBox::activated, [this] { oriClick(); });
    onClick(Montar, [this] { MontarClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void TT_recebives::activated() { ddig->setFocus(); }

// Forgets the list and its posting date together and disables the two buttons that act on them, so
// neither can run on a list that is no longer shown.
void TT_recebives::dropList() {
    list_.clear();
    postingDate_ = QDate();
    // Two rows are the header and one blank line; the grid keeps that line even when nothing is
    // listed.
    DBGrid1->setRowCount(2);
    DBGrid1->clearCells();
    vkd::masterdata::setMoney(tot, Money());
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
}

// Incluir and Excluir come back only through MontarClick, so after leaving any of the dates the
// list must be made again before it can be posted or removed.
void TT_recebives::ddigExit() {
    // Disabled before the checks, so that each early way out leaves all three off.
    for (QPushButton* b : {Montar, Incluir, Excluir}) b->setEnabled(false);
    // The posting date in a closed month is refused here as by every poster,
    // and again inside the inclusion and the exclusion.
    if (filled(ddig) && !posting().Verifica_Mes_Aberto(dateOf(ddig), vkd::ui::MessageKind::Warning)) {
        ddig->setText(QString());
        vkd::ui::returnFocus(ddig);
        return;
    }
    // With two dates typed and the third blank, Montar stays disabled. The bank range is not
    // required.
    if (filled(ddig) && filled(rec1) && filled(rec2)) Montar->setEnabled(true);
}

// A list made for one origin must not be posted under the other, so a choice here empties it;
// Montar keeps its state.
void TT_recebives::oriClick() { dropList(); }

void TT_recebives::MontarClick() {
    // Runs before the dates are tested, so a return below leaves an empty list and not the
    // previous one.
    dropList();
    receivables::ListQuery query;
    query.origin = ori->currentIndex() == 1 ? receivables::Origin::Vouchers : receivables::Origin::Invoices;
    query.company = empresa_atual.str();
    query.firstPaid = dateOf(rec1);
    query.lastPaid = dateOf(rec2);
    query.firstBank = ban1->text();
    query.lastBank = ban2->text();
    const QDate date = dateOf(ddig);
    // ddigExit only asked whether the period's dates were filled in; here they must also be real
    // dates.
    if (!date.isValid() || !query.firstPaid.isValid() || !query.lastPaid.isValid()) return;
    list_ = receivables::paidInstalments(vkd::db::mainConnection(), query);
    Money total;
    // Row 0 is the header. The first instalment uses the blank row left by dropList and later ones
    // append: three instalments fill rows 1 to 3.
    int row = 1;
    for (const receivables::Instalment& i : list_) {
        if (row >= DBGrid1->rowCount()) DBGrid1->appendRow();
        DBGrid1->setCell(G_FATURA, row, QString::number(i.number));
        DBGrid1->setCell(G_PAR, row, QString::number(i.instalment));
        DBGrid1->setCell(G_CLIENTE, row, i.client);
        DBGrid1->setCell(G_DESCRICAO, row, i.clientName);
        DBGrid1->setCell(G_DATA, row, i.paid.toString(QStringLiteral("dd/MM/yyyy")));
        DBGrid1->setCell(G_VALOR, row, Formata_Valor(i.received(), 0));
        DBGrid1->setCell(G_BANCO, row, i.bank.trimmed());
        DBGrid1->setCell(G_CONTA, row, i.account.trimmed());
        total += i.received();
        ++row;
    }
    vkd::masterdata::setMoney(tot, total);
    // Kept apart from the field, so that the operations use the date the list was made on even if
    // ddig is changed afterwards.
    postingDate_ = date;
    Incluir->setEnabled(!list_.empty());
    Excluir->setEnabled(!list_.empty());
}

void TT_recebives::IncluirClick() {
    // postingDate_ is invalid until a list has been made, and then nothing is asked or posted.
    if (!postingDate_.isValid() || !Confirma_Operacao(op_inclusao)) return;
    vkd::ledger::PostingService rule = posting();
    // list_ is passed as it was shown, without a new query, so a bank or period edited after
    // Montar does not change what is posted.
    const receivables::Counts c = receivables::integrate(rule, empresa_atual.str(), postingDate_, list_);
    vkd::ui::showMessage(outcome(texts::importacaoSucesso, texts::nadaGravado,
                                 texts::recebiveisIncluidos(c.done, c.skipped, c.incomplete), c,
                                 texts::recebivelRelancado));
    // Dropping the list after the message means a second inclusion needs a new Montar.
    LimparClick();
}

void TT_recebives::ExcluirClick() {
    if (!postingDate_.isValid() || !Confirma_Operacao(op_exclusao)) return;
    vkd::ledger::PostingService rule = posting();
    // Takes out the instalments of list_ on the date they were listed for, by the same rule as the
    // inclusion.
    const receivables::Counts c = receivables::remove(rule, empresa_atual.str(), postingDate_, list_);
    vkd::ui::showMessage(outcome(texts::exclusaoSucesso, texts::nadaExcluidoRecebiveis,
                                 texts::recebiveisExcluidos(c.done, c.skipped, c.incomplete), c,
                                 texts::recebivelSemLancamento));
    LimparClick();
}

// Setting the dates by code does not go through ddigExit, so Montar has to be disabled here.
void TT_recebives::LimparClick() {
    dropList();
    Montar->setEnabled(false);
    for (TDataEdit* d : {ddig, rec1, rec2}) d->setText(QString());
    ddig->setFocus();
}
