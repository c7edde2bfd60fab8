/*
 * Shows one bank's month, an opening balance and three amounts for each day, and lets the user
 * correct, delete or rebuild it. Year, month and bank are typed and joined with the current
 * company into a key; leaving one of those fields goes through anoExit, which empties the sheet
 * and, once the key is complete, loads the row and hands it to showRow. The row last read stays in
 * shown_, and writeDay compares the table with it to notice another user's change. resetSheet
 * disables the writing buttons and showRow enables them, so they depend on a loaded row.
 * Alteration, deletion and recalculation end with an empty form, while a corrected day reloads the
 * same month.
 */
#include "treasury/Saldo.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "masterdata/Widgets.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/ColumnRow.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/FieldBehaviour.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/Audit.h"
#include "shell/CompanyChoice.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"
#include "treasury/Banks.h"
#include "treasury/FormParts.h"
#include "treasury/Recalculation.h"
#include "treasury/TreasuryTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::Money;
using vkd::ledger::ColumnFamily;
using vkd::ledger::MonthKey;
using vkd::ledger::MonthRow;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
using namespace vkd::treasury;

namespace {

// Shared by the three statements that write here. Its parameter names must stay the same as those
// filled by bindKey.
const QString kKeyWhere = QStringLiteral("WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES");

// Fills only the four parameters of kKeyWhere; a statement with further values binds those itself.
void bindKey(vkd::db::Query& q, const MonthKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("ANO"), key.year)
        .bind(QStringLiteral("MES"), key.month);
}

// A masked field that, like the program's edit controls, selects its text
// when entered, so typing replaces it wherever the click fell.
vkd::ui::MaskedEdit* numberField(const char* name, QWidget* parent) {
    // Serves both the year and the panel's day, which are read back with trimmed().toInt(), so
    // blanks around the digits do no harm.
    auto* e = named(new vkd::ui::FieldBehaviour<vkd::ui::MaskedEdit>(parent), name);
    e->setEditMask(QStringLiteral("9999;0; "));
    e->setMaximumWidth(60);
    return e;
}

TCurrencyEdit* money(const char* name, QWidget* parent, bool readOnly = false) {
    auto* e = named(new TCurrencyEdit(parent), name);
    e->setMaximumWidth(130);
    if (readOnly) {
        e->setReadOnly(true);
        // Neither Tab nor a click stops at a field that only shows a total.
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

}  // namespace

TT_saldo::TT_saldo(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_saldo"));
    setWindowTitle(texts::tituloSaldo);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    // The list can be clicked but is left out of the Tab chain, so typing goes straight through
    // the key fields.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    ano = numberField("ano", this);
    mes = named(new TTextEdit(this), "mes");
    mes->setMaxLength(2);
    mes->setMaximumWidth(40);
    BitBtn1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Competência"), this), "BitBtn1");
    banco = named(new TTextEdit(this), "banco");
    banco->setMaxLength(3);
    banco->setMaximumWidth(50);
    BitBtn2 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), this), "BitBtn2");
    des_ban = named(vkd::masterdata::descriptionPanel(this, 260), "des_ban");
    saldo_i = money("saldo_i", this);
    status = named(new QLabel(this), "status");
    auto* ident = new QGridLayout;
    ident->addWidget(new QLabel(QStringLiteral("Exercício:"), this), 0, 0);
    ident->addLayout(vkd::masterdata::inRow({ano, new QLabel(QStringLiteral("Mês:"), this), mes, BitBtn1, status}), 0, 1);
    ident->addWidget(new QLabel(QStringLiteral("Banco:"), this), 1, 0);
    ident->addLayout(vkd::masterdata::inRow({banco, BitBtn2, des_ban}), 1, 1);
    ident->addWidget(new QLabel(QStringLiteral("Saldo Inicial:"), this), 2, 0);
    ident->addLayout(vkd::masterdata::inRow({saldo_i}), 2, 1);

    Lanca = named(new vkd::grid::StringGrid(this), "Lanca");
    // The order must agree with the C_ constants, by which cells are written and totals placed.
    // resetSheet also runs from C_ANTERIOR to C_FINAL and so needs those columns to be
    // consecutive.
    Lanca->setColumns({{QStringLiteral("DIA"), 40, Qt::AlignCenter},
                       GridColumn::amount(QStringLiteral("SALDO ANTERIOR"), 125),
                       GridColumn::amount(QStringLiteral("ENTRADAS"), 115),
                       GridColumn::amount(QStringLiteral("SAÍDAS"), 115),
                       GridColumn::amount(QStringLiteral("TRANSFERÊNCIAS"), 115),
                       GridColumn::amount(QStringLiteral("SALDO FINAL"), 125)});
    // Row 0 holds the headings and 31 rows follow, so a row's number is also its day. showRow and
    // LancaDblClick rely on this.
    Lanca->setRowCount(32);
    Lanca->setRowSelect(true);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    Lanca->setMinimumSize(660, 360);

    t1 = money("t1", this, true);
    t2 = money("t2", this, true);
    t3 = money("t3", this, true);
    // Each total under the figures it adds up, wherever the grid's fitted
    // columns put them.
    auto* totals = new vkd::grid::ColumnRow(Lanca, this);
    totals->setCaption(new QLabel(QStringLiteral("TOTAIS")));
    totals->place(t1, C_ENTRADAS);
    totals->place(t2, C_SAIDAS);
    totals->place(t3, C_TRANSFERENCIAS);

    Sair = formButton(QStringLiteral("&Sair"), "Sair", this);
    Limpar = formButton(QStringLiteral("&Limpar"), "Limpar", this);
    Alterar = formButton(QStringLiteral("&Alterar"), "Alterar", this);
    Excluir = formButton(QStringLiteral("&Excluir"), "Excluir", this);
    Recalcular = formButton(QStringLiteral("&Recalcular"), "Recalcular", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Alterar, Excluir, Recalcular, Limpar, Sair}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addLayout(ident);
    layout->addWidget(Lanca, 1);
    layout->addWidget(totals);
    layout->addLayout(buttons);

    Panel1 = named(vkd::masterdata::group(QStringLiteral(" Alteração de Saldo Bancário"), this), "Panel1");
    // The panel lies over the grid, which would otherwise show through between its fields.
    Panel1->setAutoFillBackground(true);
    a_dia = numberField("a_dia", Panel1);
    a_ant = money("a_ant", Panel1);
    a_ent = money("a_ent", Panel1);
    a_sai = money("a_sai", Panel1);
    a_tra = money("a_tra", Panel1);
    a_fin = money("a_fin", Panel1);
    BitBtn3 = formButton(QStringLiteral("&Alterar"), "BitBtn3", Panel1);
    BitBtn4 = formButton(QStringLiteral("&Sair"), "BitBtn4", Panel1);
    auto* panel = new QGridLayout(Panel1);
    const std::pair<const char*, QWidget*> panelRows[] = {{"Dia:", a_dia},         {"Saldo Anterior:", a_ant},
                                                          {"Entradas:", a_ent},    {"Saídas:", a_sai},
                                                          {"Transferência:", a_tra}, {"Saldo Final:", a_fin}};
    int r = 0;
    for (const auto& [caption, field] : panelRows) {
        panel->addWidget(new QLabel(QString::fromUtf8(caption), Panel1), r, 0);
        panel->addWidget(field, r++, 1);
    }
    // The loop has left r at 6, after the six fields, so the buttons take the next row across both
    // columns.
    panel->addLayout(vkd::masterdata::inRow({BitBtn3, BitBtn4}), r, 0, 1, 2);
    // The panel is in no layout, because it has to float above the sheet; its size and place are
    // therefore set by hand.
    Panel1->adjustSize();
    Panel1->move(200, 120);
    Panel1->hide();

    QWidget* order[] = {ano, mes, banco, saldo_i, Alterar, Excluir, Recalcular, Limpar, Sair,
                        a_dia, a_ant, a_ent, a_sai, a_tra, a_fin, BitBtn3, BitBtn4};
    // Links each widget to the one before it, so the order of the array is the Tab order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // The panel's day shares this handler. Neither the month check nor the bank check applies to
    // it, so leaving it only reads the month row again.
    for (QWidget* field : std::initializer_list<QWidget*>{ano, mes, banco, a_dia})
        onExit(field, [this, field] { anoExit(field); });
    // Only the three amounts that writeDay stores recompute the final balance; the two balances in
    // the panel are never written.
    for (TCurrencyEdit* field : {a_ent, a_sai, a_tra}) onExit(field, [this] { a_entExit(); });
    setLookup(mes, [this] { BitBtn1Click(); });
    setLookup(banco, [this] { BitBtn2Click(); });
    setLookupButton(BitBtn1, [this] { BitBtn1Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Recalcular, [this] { RecalcularClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(BitBtn3, [this] { BitBtn3Click(); });
    onClick(BitBtn4, [this] { BitBtn4Click(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
    Lanca->setOnDoubleClick([this](int col, int row) { LancaDblClick(col, row); });

    // With the form itself as sender, anoExit skips its month and bank checks and goes straight to
    // emptying and loading the sheet.
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'J', banco, [this] { anoExit(this); }, saldo_i);
    LookupCallers::registerAnswer(QStringLiteral("T_mes2"), u'B', mes,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // Year and month are both filled before anoExit,
                                                   // which builds the key from them. If no bank is
                                                   // typed yet, it stops at an empty sheet.
                                                   ano->setText(c.text(QStringLiteral("C_ANO")));
                                                   mes->setText(Zeros_Esquerda(c.text(QStringLiteral("C_MES")), 2));
                                                   anoExit(this);
                                                   return true;
                                               },
                                               [this] { return banco; }});
    // typedKey takes the company current at the moment of the call, so a key left standing after a
    // switch would point to another company's row.
    vkd::shell::onCompanySwitched(this, [this] {
        fillCompanyList(todas_as_empresas);
        LimparClick();
    });
    // Brings the new form to its starting state: days numbered, amounts empty and the writing
    // buttons disabled.
    LimparClick();
}

void TT_saldo::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a showing asked for by the program counts as new.
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

// Every activation refreshes the company list and closes the day panel. The focus goes to the year
// only at the first activation after a new showing, which also takes the flag down.
void TT_saldo::FormActivate() {
    status->clear();
    fillCompanyList(todas_as_empresas);
    Panel1->hide();
    // Back from a look-up the user goes on where its answer put the focus.
    if (!newShowing_) return;
    newShowing_ = false;
    vkd::ui::returnFocus(ano);
}

// Gives no key while the year or month is not a number or the bank is empty. The month's range is
// not tested here but in anoExit, when the field is left.
std::optional<MonthKey> TT_saldo::typedKey() const {
    bool yearOk = false, monthOk = false;
    const int year = ano->text().trimmed().toInt(&yearOk);
    const int month = mes->text().trimmed().toInt(&monthOk);
    const QString bank = banco->text().trimmed();
    if (!yearOk || !monthOk || bank.isEmpty()) return std::nullopt;
    // The month rows of the current company: those its postings feed.
    return MonthKey{empresa_atual.str(), bank, year, month};
}

// Forgets the loaded row as well as its figures, so writeDay refuses until a row is read again.
// The typed key and the day numbers stay.
void TT_saldo::resetSheet() {
    shown_.reset();
    for (TCurrencyEdit* e : {t1, t2, t3, saldo_i}) setMoney(e, Money());
    for (int row = 1; row <= 31; ++row)
        for (int col = C_ANTERIOR; col <= C_FINAL; ++col) Lanca->setCell(col, row, QString());
    for (QPushButton* b : {Excluir, Recalcular, Alterar}) b->setEnabled(false);
}

// Only the opening balance and the daily amounts are stored; the balances are worked out here.
// With an opening of 100 and a first day of 50 in, 30 out and transfers of -10, day 1 ends at 110,
// which day 2 then shows as its previous balance.
void TT_saldo::showRow(const MonthRow& row) {
    shown_ = row;
    setMoney(saldo_i, row.opening);
    Money balance = row.opening, deposits, withdrawals, transfers;
    for (int d = 1; d <= 31; ++d) {
        const size_t i = size_t(d - 1);
        Lanca->setCell(C_DIA, d, QString::number(d));
        Lanca->setCell(C_ANTERIOR, d, Formata_Valor(balance, 0));
        Lanca->setCell(C_ENTRADAS, d, Formata_Valor(row.deposits[i], 0));
        Lanca->setCell(C_SAIDAS, d, Formata_Valor(row.withdrawals[i], 0));
        Lanca->setCell(C_TRANSFERENCIAS, d, Formata_Valor(row.transfers[i], 0));
        // Transfers are added with their sign, since more may have gone out of the bank than came
        // in. LancaDblClick and a_entExit use the same sum and must change with it.
        balance += row.deposits[i] - row.withdrawals[i] + row.transfers[i];
        Lanca->setCell(C_FINAL, d, Formata_Valor(balance, 0));
        deposits += row.deposits[i];
        withdrawals += row.withdrawals[i];
        transfers += row.transfers[i];
    }
    setMoney(t1, deposits);
    setMoney(t2, withdrawals);
    setMoney(t3, transfers);
    for (QPushButton* b : {Excluir, Recalcular, Alterar}) b->setEnabled(true);
}

// The sender decides which field is checked; whatever it is, the sheet is then emptied and loaded
// anew from the key.
void TT_saldo::anoExit(QObject* sender) {
    if (sender == mes && !mes->text().trimmed().isEmpty()) {
        bool isNumber = false;
        const int month = mes->text().trimmed().toInt(&isNumber);
        if (!isNumber || month < 1 || month > 12) {
            vkd::ui::showWarning(texts::mesIncoerente);
            // Clearing the field also leaves typedKey without a month, so the code below empties
            // the sheet and loads nothing.
            mes->clear();
            vkd::ui::returnFocus(mes);
        }
    }
    if (sender == banco && !banco->text().trimmed().isEmpty()) {
        // The old name goes first, so it cannot stand beside a code that is not found.
        des_ban->clear();
        if (const auto bank = findBank(banco->text().trimmed())) {
            des_ban->setText(bank->name);
        } else {
            vkd::ui::showMessage(texts::bancoNaoEncontrado);
            banco->clear();
            vkd::ui::returnFocus(banco);
        }
    }
    // Emptied before the key is looked at, so the figures of an earlier key never remain under an
    // incomplete or changed one.
    resetSheet();
    const auto key = typedKey();
    if (!key) return;
    const auto row = vkd::ledger::loadMonthRow(vkd::db::mainConnection(), *key);
    if (!row) {
        vkd::ui::showWarning(texts::saldoNaoEncontrado);
        // Clears the key fields too, not just the sheet.
        LimparClick();
        return;
    }
    showRow(*row);
}

void TT_saldo::BitBtn1Click() { vkd::shell::openLookup(QStringLiteral("T_mes2"), u'B', this); }
void TT_saldo::BitBtn2Click() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'J', this); }

// Saves the opening balance alone; changes to a day go through the panel and writeDay.
void TT_saldo::AlterarClick() {
    const auto key = typedKey();
    if (!key || !Alterar->isEnabled()) return;
    vkd::db::Transaction tx;
    vkd::db::Query q;
    q.add(QStringLiteral("UPDATE VKDSALDO SET S_SAL = :SAL"));
    q.add(kKeyWhere);
    q.bind(QStringLiteral("SAL"), saldo_i->Value());
    bindKey(q, *key);
    // A row another user deleted meanwhile is no success.
    if (q.execute() == 0) throw vkd::ledger::PostingRefused(texts::saldoNaoEncontrado);
    // Called before the commit, so an exception raised here leaves the update uncommitted. Without
    // the main window, the connection and user are passed explicitly.
    if (MenuPrinc)
        MenuPrinc->Gravar_Auditoria(QStringLiteral("VKDSALDO"), op_alteracao, q);
    else
        Gravar_Auditoria(vkd::db::mainConnection(), usuario_atual.str(), QStringLiteral("VKDSALDO"), op_alteracao, q);
    tx.commit();
    LimparClick();
}

void TT_saldo::ExcluirClick() {
    const auto key = typedKey();
    if (!key || !Excluir->isEnabled()) return;
    if (Confirma_Operacao(op_exclusao)) {
        vkd::db::Transaction tx;
        vkd::db::Query q;
        q.add(QStringLiteral("DELETE FROM VKDSALDO"));
        q.add(kKeyWhere);
        bindKey(q, *key);
        // The number of rows is not examined: a row already deleted by someone else leaves the
        // same result.
        q.execute();
        tx.commit();
    }
    // Reached after a declined confirmation as well, so the form is emptied either way.
    LimparClick();
}

void TT_saldo::RecalcularClick() {
    const auto key = typedKey();
    if (!key || !Recalcular->isEnabled()) return;
    vkd::db::Connection& connection = vkd::db::mainConnection();
    status->setText(texts::gravando);
    // The recalculation runs on this thread and holds up the event loop, so the text must be
    // painted now to be seen during the work.
    status->repaint();
    MonthKey rebuilt = *key;
    // The rebuilt row may belong to another company than the one shown: if the current name holds
    // "QUIB" and the chosen entry begins with "002", company "002" is rebuilt for the same bank,
    // year and month.
    rebuilt.company = recalculatedCompany(key->company, nome_empresa.str(), todas_as_empresas->currentText());
    const bool written = recalculateMonthRow(connection, rebuilt);
    status->clear();
    if (!written) {
        // Deleted by another user since it was shown: nothing was rebuilt.
        vkd::ui::showWarning(texts::saldoNaoEncontrado);
    } else {
        vkd::ui::showMessage(texts::fimRecalculo);
    }
    LimparClick();
}

// Opens the panel for the day of the clicked row; the headings and an incomplete key are ignored.
void TT_saldo::LancaDblClick(int, int row) {
    const auto key = typedKey();
    if (!key || row < 1 || row > 31) return;
    Panel1->show();
    Panel1->raise();
    a_dia->setText(Lanca->cell(C_DIA, row));
    // Read again rather than taken from the grid, so the panel starts from the figures now stored.
    const auto stored = vkd::ledger::loadMonthRow(vkd::db::mainConnection(), *key);
    if (!stored) {
        vkd::ui::showWarning(texts::saldoNaoEncontrado);
        // Also hides the panel opened a few lines above.
        LimparClick();
        return;
    }
    // These are the values writeDay will expect to find in the table, so they must be the same
    // ones the panel displays.
    shown_ = *stored;
    Money balance = stored->opening;
    // Each pass overwrites the fields, leaving those of the clicked day. With an opening of 100, a
    // net 20 on day 1 and a net 5 on day 2, row 2 ends with 120 before and 125 after.
    for (int d = 1; d <= row; ++d) {
        const size_t i = size_t(d - 1);
        setMoney(a_ant, balance);
        setMoney(a_ent, stored->deposits[i]);
        setMoney(a_sai, stored->withdrawals[i]);
        setMoney(a_tra, stored->transfers[i]);
        balance += stored->deposits[i] - stored->withdrawals[i] + stored->transfers[i];
        setMoney(a_fin, balance);
    }
    vkd::ui::returnFocus(a_ent);
}

// Repeats showRow's sum for the one day, on the amounts as typed: 120 before, 30 in, 10 out and
// transfers of -5 give 135.
void TT_saldo::a_entExit() { setMoney(a_fin, a_ant->Value() + a_ent->Value() - a_sai->Value() + a_tra->Value()); }

void TT_saldo::BitBtn3Click() {
    const auto key = typedKey();
    if (!key) return;
    bool isNumber = false;
    // The day comes from the field, not from the row clicked. For February 2023 a 29 is refused,
    // as that month has 28 days.
    const int day = a_dia->text().trimmed().toInt(&isNumber);
    // Only the days the month has receive amounts.
    if (!isNumber || day < 1 || day > QDate(key->year, key->month, 1).daysInMonth()) {
        vkd::ui::showWarning(texts::diaIncoerente);
        vkd::ui::returnFocus(a_dia);
        return;
    }
    if (!writeDay(*key, day)) {
        vkd::ui::showError(texts::saldoAlteradoPorOutro);
        anoExit(this);
        // After a conflict the panel is filled again with the figures now stored, replacing what
        // was typed, so the user decides anew. If the row has vanished, shown_ is empty and the
        // panel stays closed.
        if (shown_) LancaDblClick(C_DIA, day);
        return;
    }
    Panel1->hide();
    // Reloads the month, because a changed day moves the balances of all the days after it.
    anoExit(this);
}

// Writes the day only if its three amounts are still those in shown_. False means the figures
// differ or the loaded row is not the one of the key; a row that no longer exists raises
// PostingRefused instead.
bool TT_saldo::writeDay(const MonthKey& key, int day) {
    if (!shown_ || !(shown_->key == key)) return false;
    const size_t i = size_t(day - 1);
    const QString dep = vkd::ledger::dayColumn(ColumnFamily::DEP, day);
    const QString saq = vkd::ledger::dayColumn(ColumnFamily::SAQ, day);
    const QString tra = vkd::ledger::dayColumn(ColumnFamily::TRA, day);
    vkd::db::Transaction tx;
    vkd::db::Query q;
    // Column names cannot be bound as parameters, so they are put into the text; they come from
    // dayColumn, and the amounts themselves are bound.
    q.add(QStringLiteral("UPDATE VKDSALDO SET %1 = :DEP, %2 = :SAQ, %3 = :TRA").arg(dep, saq, tra));
    q.add(kKeyWhere);
    // If the deposit was shown as 50 and a posting has since made it 80, no row matches and
    // nothing is overwritten. Changes to other days do not stand in the way.
    q.add(QStringLiteral("  AND %1 = :DEP0 AND %2 = :SAQ0 AND %3 = :TRA0").arg(dep, saq, tra));
    q.bind(QStringLiteral("DEP"), a_ent->Value())
        .bind(QStringLiteral("SAQ"), a_sai->Value())
        .bind(QStringLiteral("TRA"), a_tra->Value())
        .bind(QStringLiteral("DEP0"), shown_->deposits[i])
        .bind(QStringLiteral("SAQ0"), shown_->withdrawals[i])
        .bind(QStringLiteral("TRA0"), shown_->transfers[i]);
    bindKey(q, key);
    // No row matched, either because an amount changed or because the row is gone; reading it
    // again tells the two apart.
    if (q.execute() == 0) {
        if (!vkd::ledger::loadMonthRow(vkd::db::mainConnection(), key))
            throw vkd::ledger::PostingRefused(texts::saldoNaoEncontrado);
        return false;
    }
    tx.commit();
    return true;
}

void TT_saldo::BitBtn4Click() { Panel1->hide(); }

// The common end of most operations here: it empties key, sheet and panel together, so no figures
// are left without their key.
void TT_saldo::LimparClick() {
    Panel1->hide();
    ano->setText(QString());
    mes->clear();
    banco->clear();
    des_ban->clear();
    resetSheet();
    // resetSheet leaves the day column alone, so the numbers are written here, which also fills
    // them the first time.
    for (int row = 1; row <= 31; ++row) Lanca->setCell(C_DIA, row, QString::number(row));
    // The constructor calls this before the form is shown, when there is no focus to give.
    if (isVisible()) vkd::ui::returnFocus(ano);
}

void TT_saldo::SairClick() { close(); }

void TT_saldo::todas_as_empresasClick() {
    // If the switch does not take place, the typed key and the sheet stay as they are.
    if (switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_saldo::closeEvent(QCloseEvent* event) {
    // Emptied on closing, so the same form object shown again does not come up with the earlier
    // key and figures.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
