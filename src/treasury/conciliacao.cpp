/*
 * Lists one bank's movements over a period for the current company and lets the user set the
 * reconciliation state of one at a time. Leaving a filter field or clicking a filter button runs
 * dat1Exit, which refills rows_ and the grid. A double-click opens the status panel on one row,
 * and a click on a state there goes through c1Click to writeState and writeCheque. The updates
 * carry the values as listed, so a row changed since then raises an exception instead of being
 * overwritten. After a successful write the list is read again and the panel closes.
 */
#include "treasury/conciliacao.h"

#include "ledger/ChangedMeanwhile.h"
#include "ledger/PostingService.h"
#include "masterdata/Widgets.h"
#include "platform/core/Clock.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "treasury/Banks.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::masterdata::named;
using namespace vkd::treasury;

namespace {

const QString kTitle = QStringLiteral("Conciliação Bancária");
const QString kChequeHeading = QStringLiteral("Cheque Nº ");

// M_CHE and C_NU are six characters wide; the key is compared as stored.
constexpr int kChequeWidth = 6;

// Captions of one state, first for a debit and then for an inflow. A nullptr in the second place
// is what disables that state's button for inflows.
struct StateCaptions {
    const char* expense;
    const char* other;  // nullptr: not offered for an inflow
};
// The index is the state code kept in M_STA, "0" to "3". The filter buttons ch1 to ch4, the panel
// buttons c1 to c4, filterState and c1Click rely on this order, so a state moved here changes what
// is stored and searched.
const StateCaptions kStates[] = {{"Débito NÃO Conciliado", "Depósito NÃO Conciliado"},
                                 {"Débito Conciliado", "Depósito Conciliado"},
                                 {"Cheque Devolvido", nullptr},
                                 {"Cancelado", nullptr}};

// C_CA, C_CO, C_CD of a cheque whose movement is in `state`.
struct StateFlags {
    const char* cancelled;
    const char* reconciled;
    const char* returned;
};
// The values follow the member order cancelled, reconciled, returned, so state "2" gives C_CA "N",
// C_CO "N", C_CD "S". No state sets more than one "S". State "0" and unknown text give three times
// "N", which is how going back to not reconciled clears the cheque.
StateFlags flagsOf(const QString& state) {
    if (state == QLatin1String("1")) return {"N", "S", "N"};
    if (state == QLatin1String("2")) return {"N", "N", "S"};
    if (state == QLatin1String("3")) return {"S", "N", "N"};
    return {"N", "N", "N"};
}

// The six values that identify a movement. The update and the existence check in refuseChanged
// both bind them from here, and listAgainAt compares the same six to find the row again.
vkd::ledger::MovementKey keyOf(const TT_conciliacao::Movement& m) {
    return {m.company, m.date, m.bank, m.account, m.document, m.instalment};
}

QRadioButton* radio(const QString& caption, const char* name, QWidget* parent) {
    auto* b = named(new QRadioButton(caption, parent), name);
    return b;
}

}  // namespace

// Builds the widgets first and connects the handlers last, so that setting the initial values here
// starts no query.
TT_conciliacao::TT_conciliacao(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_conciliacao"));
    setWindowTitle(kTitle);

    Panel1 = named(new QWidget(this), "Panel1");
    banco = named(new TTextEdit(Panel1), "banco");
    banco->setMaxLength(3);
    banco->setMaximumWidth(50);
    item1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), Panel1), "item1");
    des_ban = named(vkd::masterdata::descriptionPanel(Panel1, 260), "des_ban");
    auto* period = vkd::masterdata::group(QStringLiteral(" Período (Emissão) "), Panel1);
    dat1 = named(new TDataEdit(period), "dat1");
    dat2 = named(new TDataEdit(period), "dat2");
    // Left empty, the period stays open: the list waits for both dates.
    dat1->setTag(1);
    dat2->setTag(1);
    (new QHBoxLayout(period))->addLayout(vkd::masterdata::inRow({new QLabel(QStringLiteral("Data Inicial:"), period), dat1,
                                                                  new QLabel(QStringLiteral("Data Final:"), period), dat2}));
    d_con = named(new TDataEdit(Panel1), "d_con");
    // Radio buttons exclude one another within their parent widget. ch1 to ch5 under this group
    // and c1 to c4 under status are therefore two independent choices; putting them under one
    // parent would let a filter uncheck a state.
    auto* filter = vkd::masterdata::group(QString(), Panel1);
    ch1 = radio(QString::fromUtf8(kStates[0].expense), "ch1", filter);
    ch2 = radio(QString::fromUtf8(kStates[1].expense), "ch2", filter);
    ch3 = radio(QString::fromUtf8(kStates[2].expense), "ch3", filter);
    ch4 = radio(QString::fromUtf8(kStates[3].expense), "ch4", filter);
    ch5 = radio(QStringLiteral("Todos"), "ch5", filter);
    ch5->setChecked(true);
    auto* filterRow = new QHBoxLayout(filter);
    for (QRadioButton* b : {ch1, ch2, ch3, ch4, ch5}) filterRow->addWidget(b);

    auto* upper = new QGridLayout(Panel1);
    upper->addWidget(new QLabel(QStringLiteral("Banco:"), Panel1), 0, 0);
    upper->addLayout(vkd::masterdata::inRow({banco, item1, des_ban}), 0, 1);
    upper->addWidget(period, 1, 0, 1, 2);
    upper->addWidget(new QLabel(QStringLiteral("Data da Conciliação:"), Panel1), 2, 0);
    upper->addLayout(vkd::masterdata::inRow({d_con}), 2, 1);
    upper->addWidget(filter, 3, 0, 1, 2);

    DBGrid1 = named(new vkd::grid::StringGrid(this), "DBGrid1");
    // The order must match the Column enum, whose values 0 to 6 are used as column numbers when
    // dat1Exit fills the cells.
    DBGrid1->setColumns({GridColumn::date(QStringLiteral("DATA"), 80),
                         {QStringLiteral("CHEQUE"), 60, Qt::AlignLeft},
                         {QStringLiteral("DESCRICAO"), 260, Qt::AlignLeft},
                         GridColumn::amount(QStringLiteral("CREDITO"), 100),
                         GridColumn::amount(QStringLiteral("DEBITO"), 100),
                         {QStringLiteral("SIT"), 40, Qt::AlignCenter},
                         GridColumn::date(QStringLiteral("CONCILIACAO"), 90)});
    DBGrid1->setRowSelect(true);
    DBGrid1->setRowCount(1);
    DBGrid1->setMinimumSize(760, 320);
    BitBtn3 = formButton(QStringLiteral("&Ok"), "BitBtn3", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn3);
    layout->addLayout(buttons);

    // The panel is in no layout: it lies over the grid at a fixed position and stays hidden until
    // a row is double-clicked.
    status = named(vkd::masterdata::group(QStringLiteral("Status da Movimentação Bancária"), this), "status");
    status->setAutoFillBackground(true);
    cabec = named(new QLabel(status), "cabec");
    c1 = radio(QString::fromUtf8(kStates[0].expense), "c1", status);
    c2 = radio(QString::fromUtf8(kStates[1].expense), "c2", status);
    c3 = radio(QString::fromUtf8(kStates[2].expense), "c3", status);
    c4 = radio(QString::fromUtf8(kStates[3].expense), "c4", status);
    cancelar = formButton(QStringLiteral("&Retorna"), "cancelar", status);
    auto* panel = new QVBoxLayout(status);
    panel->addWidget(cabec);
    for (QRadioButton* b : {c1, c2, c3, c4}) panel->addWidget(b);
    panel->addWidget(cancelar, 0, Qt::AlignRight);
    status->setMinimumWidth(320);
    status->adjustSize();
    status->move(240, 160);
    status->hide();

    // Each widget is chained to the one before it. The panel's buttons and the look-up button are
    // left out of the chain.
    QWidget* order[] = {banco, dat1, dat2, d_con, ch1, ch2, ch3, ch4, ch5, DBGrid1, BitBtn3};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(banco, [this] { bancoExit(); });
    for (TDataEdit* field : {dat1, dat2, d_con}) onExit(field, [this] { dat1Exit(); });
    for (QRadioButton* b : {ch1, ch2, ch3, ch4, ch5}) on(b, &QRadioButton::clicked, [this] { dat1Exit(); });
    for (QRadioButton* b : {c1, c2, c3, c4}) on(b, &QRadioButton::clicked, [this, b] { c1Click(b); });
    setLookup(banco, [this] { item1Click(); });
    setLookupButton(item1, [this] { item1Click(); });
    onClick(cancelar, [this] { cancelarClick(); });
    onClick(BitBtn3, [this] { BitBtn3Click(); });
    DBGrid1->setOnDoubleClick([this](int, int row) { DBGrid1DblClick(row); });
    // The form name and the letter are the same pair that item1Click passes to openLookup, and the
    // handler is the one for leaving the field, so a bank chosen there gets the same check as a
    // typed one.
    vkd::shell::LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'K', banco, [this] { bancoExit(); }, dat1);
}

// State "0" and unknown codes both give two blanks, so the column marks only movements that are
// reconciled, returned or cancelled.
QString TT_conciliacao::situationText(const QString& state) {
    if (state == QLatin1String("1")) return QStringLiteral("Ok");
    if (state == QLatin1String("2")) return QStringLiteral("Dev");
    if (state == QLatin1String("3")) return QStringLiteral("Can");
    return QStringLiteral("  ");
}

// Today is proposed only when the field holds no valid date; one the user typed survives a later
// activation.
void TT_conciliacao::FormActivate() {
    if (!dateOf(d_con).isValid()) d_con->setText(vkd::now().date().toString(QStringLiteral("dd/MM/yyyy")));
}

void TT_conciliacao::item1Click() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'K', this); }

// Shows the bank's name and lists again. An unknown code is cleared before dat1Exit runs, so the
// old bank's movements leave the grid and no query is made. An empty code takes the same way
// without a warning.
void TT_conciliacao::bancoExit() {
    des_ban->clear();
    const QString code = banco->text().trimmed();
    if (!code.isEmpty()) {
        if (const auto bank = findBank(code)) {
            des_ban->setText(bank->name);
        } else {
            vkd::ui::showWarning(texts::bancoNaoEncontrado);
            banco->clear();
            vkd::ui::returnFocus(banco);
        }
    }
    dat1Exit();
}

// The position of the checked button is the state code, so ch3 gives "2". Empty text means no
// filter on the state, which is not the same as state "0".
QString TT_conciliacao::filterState() const {
    const QRadioButton* filters[] = {ch1, ch2, ch3, ch4};
    for (int s = 0; s < 4; ++s)
        if (filters[s]->isChecked()) return QString::number(s);
    return QString();
}

// Empties the list first and fills it only when bank and both dates are present, so a half-filled
// filter never leaves old rows on show. open_ tells the two empty cases apart: false when nothing
// was asked, true when the query found no movement.
void TT_conciliacao::dat1Exit() {
    rows_.clear();
    open_ = false;
    DBGrid1->setRowCount(1);
    const QString bank = banco->text().trimmed();
    const QDate from = dateOf(dat1), to = dateOf(dat2);
    if (bank.isEmpty() || !from.isValid() || !to.isValid()) return;
    // The chart of accounts is an inner join, so a movement whose account is not in it is not
    // listed. The cheque is a left join, so a movement without a cheque row still is.
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M.M_EMP, M.M_DAT, M.M_BAN, M.M_CON, M.M_DOC, M.M_PAR, M.M_CHE, M.M_DES, M.M_VAL,"));
    q.add(QStringLiteral("       M.M_STA, M.M_DAT2, C.C_TIPO, H.C_NU, H.C_CA, H.C_CO, H.C_CD"));
    // The chart of accounts is the first company's.
    q.add(QStringLiteral("FROM VKDCAIXA M JOIN VKDCONTA C ON C.C_EM = '001' AND C.C_CO = M.M_CON"));
    // The cheque a state flags: the company's, on the listed bank, of the movement's number.
    q.add(QStringLiteral("LEFT JOIN VKDCHEQU H ON H.C_EM = M.M_EMP AND H.C_BA = M.M_BAN AND H.C_NU = M.M_CHE"));
    // BETWEEN takes in both end dates. A final date before the initial one finds nothing and
    // leaves an open, empty list.
    q.add(QStringLiteral("WHERE M.M_EMP = :EMP AND M.M_DAT BETWEEN :D1 AND :D2 AND M.M_BAN = :BAN"));
    const QString state = filterState();
    if (!state.isEmpty()) q.add(QStringLiteral("  AND M.M_STA = :STA"));
    q.add(QStringLiteral("ORDER BY M.M_EMP, M.M_DAT, M.M_BAN, M.M_CON, M.M_DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("D1"), from).bind(QStringLiteral("D2"), to);
    q.bind(QStringLiteral("BAN"), bank);
    // Bound under the same condition that added the :STA term; the two tests must stay alike.
    if (!state.isEmpty()) q.bind(QStringLiteral("STA"), state);
    q.open();
    for (; !q.eof(); q.next()) {
        Movement m;
        m.company = q.fieldByName(QStringLiteral("M_EMP")).asString();
        m.date = q.fieldByName(QStringLiteral("M_DAT")).asDate();
        m.bank = q.fieldByName(QStringLiteral("M_BAN")).asString();
        m.account = q.fieldByName(QStringLiteral("M_CON")).asString();
        m.document = q.fieldByName(QStringLiteral("M_DOC")).asString();
        m.instalment = q.fieldByName(QStringLiteral("M_PAR")).asInt();
        m.cheque = q.fieldByName(QStringLiteral("M_CHE")).asString().trimmed();
        m.description = q.fieldByName(QStringLiteral("M_DES")).asString();
        m.state = q.fieldByName(QStringLiteral("M_STA")).asString();
        m.reconciled = q.fieldByName(QStringLiteral("M_DAT2")).asDate();
        m.expense = q.fieldByName(QStringLiteral("C_TIPO")).asString() == QLatin1String("3");
        m.amount = q.fieldByName(QStringLiteral("M_VAL")).asMoney();
        m.value = Formata_Valor(m.amount, 0).trimmed();
        // The joined columns are null when no cheque row matched. chequeFlags then stays empty,
        // and writeCheque takes that as "no row was there when listed".
        if (!m.cheque.isEmpty() && !q.fieldByName(QStringLiteral("C_NU")).isNull())
            m.chequeFlags = ChequeFlags{q.fieldByName(QStringLiteral("C_CA")).asString(),
                                        q.fieldByName(QStringLiteral("C_CO")).asString(),
                                        q.fieldByName(QStringLiteral("C_CD")).asString()};
        rows_.push_back(std::move(m));
    }
    open_ = true;
    // Row 0 holds the headings, so rows_[i] stands in grid row i + 1: three movements need four
    // rows, and the first is in row 1.
    DBGrid1->setRowCount(int(rows_.size()) + 1);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Movement& m = rows_[i];
        const int r = int(i) + 1;
        DBGrid1->setCell(C_DATA, r, m.date.toString(QStringLiteral("dd/MM/yyyy")));
        DBGrid1->setCell(C_CHEQUE, r, m.cheque);
        DBGrid1->setCell(C_DESCRICAO, r, m.description);
        // The amount goes into one of the two columns by the account's type; the other cell of the
        // row is not written.
        DBGrid1->setCell(m.expense ? C_DEBITO : C_CREDITO, r, m.value);
        DBGrid1->setCell(C_SIT, r, situationText(m.state));
        DBGrid1->setCell(C_CONCILIACAO, r,
                         m.reconciled.isValid() ? m.reconciled.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
}

// Panel1 is disabled while the panel is open, so bank, period and filter cannot refill rows_ under
// panelRow_. The reconciliation date is in Panel1 as well and has to be entered before the
// double-click.
void TT_conciliacao::showPanel(bool on) {
    status->setVisible(on);
    if (on) status->raise();
    Panel1->setEnabled(!on);
}

// Ignores the heading row, rows past the list and a list that was not read. panelRow_ keeps the
// grid row, not the index into rows_.
void TT_conciliacao::DBGrid1DblClick(int row) {
    if (!open_ || row < 1 || row > int(rows_.size())) return;
    const Movement& m = rows_[size_t(row - 1)];
    panelRow_ = row;
    cabec->setText(kChequeHeading + m.cheque);
    QRadioButton* buttons[] = {c1, c2, c3, c4};
    // For an inflow c1 and c2 get the deposit captions, while c3 and c4 have none: they keep their
    // previous text and are disabled. For a debit the four captions are set and enabled.
    for (int s = 0; s < 4; ++s) {
        const char* caption = m.expense ? kStates[s].expense : kStates[s].other;
        if (caption) buttons[s]->setText(QString::fromUtf8(caption));
        buttons[s]->setEnabled(m.expense || caption);
    }
    selectState(m.state);
    showPanel(true);
}

// Selecting a state writes nothing: only a click does.
void TT_conciliacao::selectState(const QString& state) {
    QRadioButton* buttons[] = {c1, c2, c3, c4};
    // Text that is not a number converts to 0, so an empty M_STA shows c1 as checked.
    const int current = state.toInt();
    for (int s = 0; s < 4; ++s) buttons[s]->setChecked(s == current);
}

// Turns the pressed button into a state code by its position, c3 giving "2", and writes it to the
// movement the panel was opened on. Pressing the state already stored does nothing and leaves the
// panel open.
void TT_conciliacao::c1Click(QRadioButton* sender) {
    if (panelRow_ < 1 || panelRow_ > int(rows_.size())) return;
    const QRadioButton* buttons[] = {c1, c2, c3, c4};
    int chosen = 0;
    while (chosen < 4 && buttons[chosen] != sender) ++chosen;
    // A copy, not a reference: listAgainAt calls dat1Exit, which clears rows_ while the movement
    // is still needed to find its row again.
    const Movement m = rows_[size_t(panelRow_ - 1)];
    const QString state = QString::number(chosen);
    if (chosen >= 4 || state == m.state) return;
    QDate reconciled = dateOf(d_con);
    // Without a valid date today is used and also shown in the field, so the user sees the date
    // that was taken.
    if (!reconciled.isValid()) {
        reconciled = vkd::now().date();
        d_con->setText(reconciled.toString(QStringLiteral("dd/MM/yyyy")));
    }
    bool written = false;
    try {
        written = vkd::ledger::writeOrReload([&] { writeState(m, state, reconciled); }, [&] { listAgainAt(m); });
    } catch (...) {
        // The panel goes on showing the state that is stored.
        selectState(m.state);
        throw;
    }
    // The second callback above already lists again, so this call is only for a write that went
    // through.
    if (written) listAgainAt(m);
}

// Compares by key and not by position, because the new state can take the movement out of the
// filtered list: with the filter on "0", one just set to "1" is gone. The selection then falls on
// the first row.
void TT_conciliacao::listAgainAt(const Movement& m) {
    dat1Exit();
    auto same = [&m](const Movement& r) {
        return r.company == m.company && r.date == m.date && r.bank == m.bank && r.account == m.account &&
               r.document == m.document && r.instalment == m.instalment;
    };
    int back = 1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (same(rows_[i])) back = int(i) + 1;
    if (!rows_.empty()) DBGrid1->setCurrentCell(C_DATA, back);
    panelRow_ = -1;
    showPanel(false);
}

// Updates the movement and then its cheque, committing only after both. An exception from either
// step leaves before tx.commit(), so the movement is not committed with a cheque that was refused.
void TT_conciliacao::writeState(const Movement& m, const QString& state, const QDate& reconciled) {
    // dat1Exit trimmed the number for display; it has to be back at the stored width before it is
    // compared with M_CHE and C_NU.
    const QString cheque = Completa_Espacos(m.cheque, kChequeWidth);
    vkd::db::Transaction tx;
    vkd::db::Query u;
    u.add(QStringLiteral("UPDATE VKDCAIXA SET M_STA = :STA, M_DAT2 = :DAT2"));
    u.add(QStringLiteral("WHERE ") + vkd::ledger::kMovementKeyTerms);
    if (!m.cheque.isEmpty()) u.add(QStringLiteral("  AND M_CHE = :CHE"));
    // The state, its date and the amount as listed: another user's
    // reconciliation or change since is not written over.
    u.add(QStringLiteral("  AND ") + vkd::db::allAsLoaded(u, {{QStringLiteral("M_STA"), m.state},
                                                              {QStringLiteral("M_DAT2"), m.reconciled},
                                                              {QStringLiteral("M_VAL"), m.amount}}));
    u.bind(QStringLiteral("STA"), state);
    // A movement that is not reconciled has no date, so state "0" stores null whatever the field
    // holds. The other three states, returned and cancelled included, store the date.
    if (state == QLatin1String("0"))
        u.bindNull(QStringLiteral("DAT2"), vkd::db::SqlType::Date);
    else
        u.bind(QStringLiteral("DAT2"), reconciled);
    vkd::ledger::bindMovementKey(u, keyOf(m));
    if (!m.cheque.isEmpty()) u.bind(QStringLiteral("CHE"), cheque);
    // A state that reached no row is no success.
    if (u.execute() != 1) refuseChanged(m);
    if (!m.cheque.isEmpty()) writeCheque(m, state, cheque);
    tx.commit();
}

// Sets the three flags of the cheque from the new state. It relies on the transaction opened by
// writeState, and a refusal here also drops the movement's update.
void TT_conciliacao::writeCheque(const Movement& m, const QString& state, const QString& cheque) {
    const StateFlags flags = flagsOf(state);
    vkd::db::Query c;
    c.add(QStringLiteral("UPDATE VKDCHEQU SET C_CA = :CA, C_CO = :CO, C_CD = :CD"));
    c.add(QStringLiteral("WHERE C_EM = :EMP AND C_BA = :BAN AND C_NU = :NU"));
    // Only a cheque row seen in the list has old flags to compare. Without one the update runs on
    // the key alone, and the count check below expects it to reach no row.
    if (m.chequeFlags)
        c.add(QStringLiteral("  AND ") + vkd::db::allAsLoaded(c, {{QStringLiteral("C_CA"), m.chequeFlags->cancelled},
                                                                  {QStringLiteral("C_CO"), m.chequeFlags->reconciled},
                                                                  {QStringLiteral("C_CD"), m.chequeFlags->returned}}));
    c.bind(QStringLiteral("CA"), flags.cancelled).bind(QStringLiteral("CO"), flags.reconciled);
    c.bind(QStringLiteral("CD"), flags.returned);
    c.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("BAN"), banco->text().trimmed());
    c.bind(QStringLiteral("NU"), cheque);
    // Listed with its flags: they must still be so. Listed without a cheque
    // row: one another user recorded since is not flagged unseen.
    if (c.execute() != (m.chequeFlags ? 1 : 0)) refuseChanged(m);
}

// Searches by key alone, without the listed values: no row means the movement was deleted, a row
// means something in it or its cheque differs. Either way it throws, so the callers do not go on
// to commit.
void TT_conciliacao::refuseChanged(const Movement& m) const {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M_DOC FROM VKDCAIXA WHERE ") + vkd::ledger::kMovementKeyTerms);
    vkd::ledger::bindMovementKey(q, keyOf(m));
    q.open();
    const QString date = m.date.toString(QStringLiteral("dd/MM/yyyy"));
    throw vkd::ledger::ChangedMeanwhile(q.eof() ? texts::lancamentoExcluidoDaLista(date, m.description, m.cheque)
                                                : texts::lancamentoAlteradoNaLista(date, m.description, m.cheque));
}

// Closes the panel without writing; a state that was clicked has already been stored by then.
void TT_conciliacao::cancelarClick() {
    panelRow_ = -1;
    showPanel(false);
}

void TT_conciliacao::BitBtn3Click() { close(); }

// Empties filter, list and panel before the base class handles the event. d_con and the state
// filter keep their values, so the reconciliation date is still there if the form is used again.
void TT_conciliacao::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] {
        rows_.clear();
        open_ = false;
        DBGrid1->setRowCount(1);
        banco->clear();
        des_ban->clear();
        dat1->setText(QString());
        dat2->setText(QString());
        panelRow_ = -1;
        showPanel(false);
    });
    vkd::ui::Form::closeEvent(event);
}
