/*
 * Lists a day's ticket-office lines with receipts and expenses totalled, then imports the listed
 * lines or reverses the day's import. datExit lets a day of an open month through to
 * processarClick, which fills lines_ and listedDate_; gravarClick and ExcluirClick work from
 * these, not from the fields on the form. Typing in the date drops the list, so what is written
 * belongs to the day that was listed. The rules for the rows lie in importDay and reverseDay; here
 * are the order of the steps, the question to the user and the messages.
 */
#include "revenues/imp_bilheteria.h"

#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "platform/grid/ColumnRow.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"
#include "revenues/ImportTexts.h"
#include "revenues/RevenueForm.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using vkd::Money;
using vkd::masterdata::inRow;
using vkd::masterdata::named;
using vkd::revenues::RevenueForm;
namespace texts = vkd::revenues::texts;
namespace ticket = vkd::revenues::ticket;

namespace {

// Gives the month check, the import and the reversal the same ticket-office options; a new service
// is made at each call.
vkd::ledger::PostingService posting() {
    return vkd::ledger::PostingService(vkd::ledger::PostingOptions::ticketOffice());
}

}  // namespace

Timp_bilheteria::Timp_bilheteria(QWidget* parent)
    : vkd::ui::Form(parent),
      dat(named(new TDataEdit(this), "dat")),
      bil1(named(new TTextEdit(this), "bil1")),
      bil2(named(new TTextEdit(this), "bil2")),
      DBGrid1(named(new vkd::grid::StringGrid(this), "DBGrid1")),
      rec(named(new TCurrencyEdit(this), "rec")),
      des(named(new TCurrencyEdit(this), "des")),
      processar(button("processar", QStringLiteral("&Processar"))),
      gravar(button("gravar", QStringLiteral("&Gravar"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    setObjectName(QStringLiteral("imp_bilheteria"));
    setWindowTitle(texts::tituloBilheteria);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    dat->setTag(1);
    for (TTextEdit* b : {bil1, bil2}) {
        b->setMaxLength(6);
        b->setMaximumWidth(70);
    }
    for (TCurrencyEdit* c : {rec, des}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::NoFocus);
        c->setMaximumWidth(130);
    }

    auto* body = new QVBoxLayout(this);
    body->setSizeConstraint(QLayout::SetFixedSize);
    QGroupBox* filter = vkd::masterdata::group(QStringLiteral(" Filtro "), this);
    auto* filterFields = new QFormLayout(filter);
    filterFields->addRow(QStringLiteral("Data:"), inRow({dat}));
    filterFields->addRow(QStringLiteral("Bilheteria Inicial:"), inRow({bil1}));
    filterFields->addRow(QStringLiteral("Bilheteria Final:"), inRow({bil2}));
    body->addWidget(filter);

    DBGrid1->setFixedRows(1);
    // The office code and its title whole, and every column in sight.
    DBGrid1->setColumns({{QStringLiteral("BILHET"), 64, Qt::AlignHCenter},
                         {QStringLiteral("CLASSIFICAÇÃO"), 199, Qt::AlignLeft},
                         {QStringLiteral("BANCO"), 44, Qt::AlignHCenter},
                         {QStringLiteral("CONTA"), 41, Qt::AlignHCenter},
                         {QStringLiteral("DESCRIÇÃO"), 225, Qt::AlignLeft},
                         vkd::grid::GridColumn::amount(QStringLiteral("RECEITA"), 90),
                         vkd::grid::GridColumn::amount(QStringLiteral("DESPESA"), 90),
                         {QStringLiteral("LANÇAMENTO"), 280, Qt::AlignLeft}});
    DBGrid1->setRowSelect(true);
    // Header length, both frame edges and the scroll bar, so the bar does not cover the last
    // column when a long day needs it.
    DBGrid1->setFixedSize(DBGrid1->horizontalHeader()->length() + 2 * DBGrid1->frameWidth() +
                              DBGrid1->verticalScrollBar()->sizeHint().width(),
                          300);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(DBGrid1, QStringLiteral("Movimento de Receita e Despesa"));
    tabs->setFocusPolicy(Qt::NoFocus);
    body->addWidget(tabs);
    auto* totals = new vkd::grid::ColumnRow(DBGrid1, this);
    totals->setCaption(new QLabel(QStringLiteral("TOTAL:")), Qt::AlignRight);
    totals->place(rec, G_RECEITA);
    totals->place(des, G_DESPESA);
    body->addWidget(totals);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {processar, gravar, Excluir, Limpar, Sair}) buttons->addWidget(b);
    body->addLayout(buttons);
    for (QPushButton* b : {processar, gravar, Excluir}) b->setEnabled(false);
    dropList();

    onExit(dat, [this] { datExit(); });
    // textEdited comes from typing and not from setText, so LimparClick and datExit can blank the
    // date without setting this off.
    on(dat, &QLineEdit::textEdited, [this] { dropList(); });
    onClick(processar, [this] { processarClick(); });
    onClick(gravar, [this] { gravarClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

QPushButton* Timp_bilheteria::button(const char* name, const QString& caption) {
    auto* b = named(new QPushButton(caption, this), name);
    b->setAutoDefault(false);
    return b;
}

void Timp_bilheteria::FormActivate() { dat->setFocus(); }

// Processar is enabled at the very end, so an empty date or a month that is not open leaves it
// off; in the second case the date is also blanked and gets the focus back.
void Timp_bilheteria::datExit() {
    processar->setEnabled(false);
    if (!RevenueForm::filled(dat)) return;
    // A day of a month that is not open is refused here as by every poster,
    // and again inside the import and the reversal.
    if (!posting().Verifica_Mes_Aberto(RevenueForm::dateOf(dat), vkd::ui::MessageKind::Warning)) {
        dat->setText(QString());
        vkd::ui::returnFocus(dat);
        return;
    }
    processar->setEnabled(true);
}

// Back to the state before Processar: the headings and one blank row, zero totals, and an invalid
// listedDate_, at which gravarClick and ExcluirClick return.
void Timp_bilheteria::dropList() {
    lines_.clear();
    listedDate_ = QDate();
    DBGrid1->setRowCount(2);
    DBGrid1->clearCells();
    vkd::masterdata::setMoney(rec, Money());
    vkd::masterdata::setMoney(des, Money());
    gravar->setEnabled(false);
    Excluir->setEnabled(false);
}

void Timp_bilheteria::processarClick() {
    dropList();
    ticket::DayQuery query{empresa_atual.str(), RevenueForm::dateOf(dat), bil1->text(), bil2->text()};
    if (!query.date.isValid()) return;
    lines_ = ticket::dayLines(vkd::db::mainConnection(), query);
    Money receipts;
    Money expenses;
    // The rows of the whole day at once, not one by one.
    DBGrid1->setRowCount(std::max(DBGrid1->rowCount(), int(lines_.size()) + 1));
    // Row 0 holds the headings, so forty lines fill rows 1 to 40.
    int row = 1;
    for (const ticket::DayLine& l : lines_) {
        // A missing amount is shown and added as zero, while lines_ keeps it as missing for
        // importDay.
        const Money amount = l.amount.value_or(Money());
        DBGrid1->setCell(G_BILHET, row, l.office);
        DBGrid1->setCell(G_CLASSIFICACAO, row, ticket::classification(l.kind));
        DBGrid1->setCell(G_BANCO, row, l.bank);
        DBGrid1->setCell(G_CONTA, row, l.account);
        DBGrid1->setCell(G_DESCRICAO, row, l.accountName);
        // One of the two amount cells is filled: account type 3 goes to DESPESA, any other to
        // RECEITA.
        DBGrid1->setCell(l.outflow() ? G_DESPESA : G_RECEITA, row, Formata_Valor(amount, 0));
        DBGrid1->setCell(G_LANCAMENTO, row, l.text);
        (l.outflow() ? expenses : receipts) += amount;
        ++row;
    }
    vkd::masterdata::setMoney(rec, receipts);
    vkd::masterdata::setMoney(des, expenses);
    // Set from the query and not from the field, and after the read, so it names the day that
    // lines_ holds.
    listedDate_ = query.date;
    gravar->setEnabled(!lines_.empty());
    Excluir->setEnabled(!lines_.empty());
}

void Timp_bilheteria::gravarClick() {
    if (!listedDate_.isValid()) return;
    const QString company = empresa_atual.str();
    // Answers before the confirmation is asked; importDay checks again under its lock. The check
    // is by company and day, so once some offices of a day are imported, a list of the others is
    // turned down too.
    if (ticket::dayImported(vkd::db::mainConnection(), company, listedDate_)) {
        vkd::ui::showMessage(texts::movimentoJaImportado);
        return;
    }
    if (!Confirma_Operacao(op_inclusao)) return;
    // importDay takes the service by non-const reference, so it needs a named object and not the
    // temporary that posting() returns.
    vkd::ledger::PostingService rule = posting();
    ticket::importDay(rule, company, listedDate_, lines_);
    vkd::ui::showMessage(texts::importacaoSucesso);
    LimparClick();
}

void Timp_bilheteria::ExcluirClick() {
    if (!listedDate_.isValid()) return;
    if (!Confirma_Operacao(op_exclusao)) return;
    vkd::ledger::PostingService rule = posting();
    // Takes company and day alone: a list narrowed by bil1 and bil2 does not narrow the reversal,
    // which covers the day's whole import.
    ticket::reverseDay(rule, empresa_atual.str(), listedDate_);
    vkd::ui::showMessage(texts::exclusaoSucesso);
    LimparClick();
}

// The office range stays as typed, ready for the next day.
void Timp_bilheteria::LimparClick() {
    dropList();
    processar->setEnabled(false);
    dat->setText(QString());
    dat->setFocus();
}

void Timp_bilheteria::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] { dropList(); });
    vkd::ui::Form::closeEvent(event);
}
