/*
 * Lists the movements of one day, for the current company and optionally one bank, and moves the
 * selected ones to another account. ProcessarClick loads whole rows into the grid; IncluirClick
 * copies the selected rows into ListedMovement values and does its checks and writes inside one
 * transaction, so a refusal part way commits nothing. The exit handlers check the typed codes and
 * put the names beside them, and accountRefusal serves both the field check and the check made
 * again at write time. LimparClick is the common way back to an empty form: after a successful
 * run, on a change of company and on closing.
 */
#include "payables/Reclass.h"

#include "ledger/AccountType.h"
#include "ledger/DocumentRows.h"
#include "ledger/ReceiptRecords.h"
#include "masterdata/Widgets.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/ListGrid.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/BoundList.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/db/Query.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"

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
#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::payables::pushButton;
using vkd::masterdata::speedButton;
using vkd::payables::ListColumn;
using vkd::payables::LookupRow;
using vkd::shell::LookupCallers;
namespace texts = vkd::payables::texts;

namespace {

// A movement as the list read it.
struct ListedMovement {
    QDate date;
    // The value of `settled` comes from M_VKD; when it is blank the movement settles no document,
    // and no instalments have to follow it to the new account.
    QString bank, account, document, supplier, settled;
    int instalment = 0;
    QString description;
    vkd::Money value;
    // Ties references, not copies, so a key is good only while its movement lives. Supplier, value
    // and description are left out, so two different movements can compare equal.
    auto key() const { return std::tie(date, bank, account, document, instalment); }
};

// C_TIPO of each of `codes` in the chart, the rows held until the
// transaction ends: an account's type does not change under a reclassification
// to or from it (the chart's change of type waits, then counts the movements
// moved).
std::map<QString, QString> heldTypes(const QSet<QString>& codes) {
    vkd::db::Query q;
    // The chart is read under company '001' whatever the current company is. The IN list is built
    // on the same query that takes the text, so its values are bound where its markers stand.
    q.add(q.connection().dialect().selectLocked(QStringLiteral("C_CO, C_TIPO"), QStringLiteral("VKDCONTA"),
                                                QStringLiteral("C_EM = '001' AND C_CO IN ") +
                                                    vkd::db::boundList(q, QStringLiteral("C"), codes)));
    std::map<QString, QString> types;
    // Codes are trimmed as map keys, so a padded column value is still found by a trimmed code. A
    // code that the chart lacks gets no entry.
    for (q.open(); !q.eof(); q.next()) types[q.cell(0).asString().trimmed()] = q.cell(1).asString();
    return types;
}

// A movement went to the deposits or the withdrawals by its account's type,
// and its reversal and the recalculation read the type of the account it
// names: it moves only to an account on the same side.
QString familyRefusal(const std::vector<ListedMovement>& movements, const QString& account) {
    // The new account goes in with the old ones, so a single locked read covers them all. The set
    // merges repeats: three movements on 0301 and one on 0302 going to 0405 ask for three codes.
    QSet<QString> codes{account};
    for (const ListedMovement& m : movements) codes.insert(m.account.trimmed());
    const std::map<QString, QString> types = heldTypes(codes);
    const auto typeOf = [&types](const QString& code) {
        const auto t = types.find(code.trimmed());
        // An account missing from the chart yields an empty type, and it is that empty type which
        // is then compared.
        return t == types.end() ? QString() : t->second;
    };
    const QString to = typeOf(account);
    // Stops at the first movement whose account is on the other side, and the message names that
    // one. IncluirClick passes the list already sorted, so it is the first in key order, not in
    // the order of selection.
    for (const ListedMovement& m : movements) {
        const QString from = typeOf(m.account);
        if (!vkd::ledger::sameColumnFamily(from, to))
            return texts::reclassificacaoDeOutroTipo(m.document, m.account.trimmed(), vkd::ledger::isExpenseType(from),
                                                      account);
    }
    return QString();
}

}  // namespace

TT_reclass::TT_reclass(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_reclass"));
    setWindowTitle(texts::tituloReclass);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);

    QGroupBox* filtro = vkd::masterdata::group(QStringLiteral(" Filtro "), this);
    dat = named(new TDataEdit(filtro), "dat");
    dat->setTag(1);
    ban = named(new TTextEdit(filtro), "ban");
    ban->setMaxLength(3);
    ban->setMaximumWidth(50);
    BitBtn3 = named(speedButton(QStringLiteral("Consulta Banco"), filtro), "BitBtn3");
    des_ban = named(descriptionPanel(filtro, 260), "des_ban");
    auto* filtroLayout = new QGridLayout(filtro);
    filtroLayout->addWidget(new QLabel(QStringLiteral("Data:"), filtro), 0, 0);
    filtroLayout->addWidget(dat, 0, 1, Qt::AlignLeft);
    filtroLayout->addWidget(new QLabel(QStringLiteral("Banco:"), filtro), 1, 0);
    filtroLayout->addLayout(vkd::masterdata::inRow({ban, BitBtn3, des_ban}), 1, 1);

    QGroupBox* conta = vkd::masterdata::group(QStringLiteral(" Conta "), this);
    // The digits without the hyphen: "0301".
    con = named(new vkd::ui::MaskedEdit(QStringLiteral("99-99;0; "), conta), "con");
    con->setMaximumWidth(60);
    BitBtn1 = named(speedButton(QStringLiteral("Consulta Conta"), conta), "BitBtn1");
    des_con = named(descriptionPanel(conta, 260), "des_con");
    auto* contaLayout = new QGridLayout(conta);
    contaLayout->addWidget(new QLabel(QStringLiteral("Nova Conta:"), conta), 0, 0);
    contaLayout->addLayout(vkd::masterdata::inRow({con, BitBtn1, des_con}), 0, 1);

    DBGrid1 = named(new vkd::payables::ListGrid(this, true), "DBGrid1");
    DBGrid1->setColumns({ListColumn::field(QStringLiteral("M_FOR"), QStringLiteral("FORNEC"), 60),
                         ListColumn::field(QStringLiteral("M_BAN"), QStringLiteral("BANCO"), 50),
                         ListColumn::field(QStringLiteral("M_CON"), QStringLiteral("CONTA"), 50),
                         ListColumn::field(QStringLiteral("M_DOC"), QStringLiteral("DOCUMENTO"), 130),
                         ListColumn::field(QStringLiteral("M_PAR"), QStringLiteral("PAR"), 35),
                         ListColumn::field(QStringLiteral("M_DES"), QStringLiteral("DESCRIÇÃO"), 280),
                         ListColumn::money(QStringLiteral("M_VAL"), QStringLiteral("VALOR"), 100)});
    // The layout's fixed size constraint below keeps the window at its size hint, so the user
    // cannot stretch the grid and this minimum decides the room it gets.
    DBGrid1->setMinimumSize(760, 280);
    DBGrid1->setFocusPolicy(Qt::ClickFocus);

    Processar = pushButton("Processar", QStringLiteral("&Processar"), this);
    Incluir = pushButton("Incluir", QStringLiteral("&Reclassificar"), this);
    Limpar = pushButton("Limpar", QStringLiteral("&Limpar"), this);
    Sair = pushButton("Sair", QStringLiteral("&Sair"), this);
    // Both start disabled: datExit enables Processar once the date is valid, and ProcessarClick
    // enables Incluir once there are rows.
    Processar->setEnabled(false);
    Incluir->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(filtro, 1);
    top->addWidget(conta, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Processar, Incluir, Limpar, Sair}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QWidget* order[] = {dat, ban, con, Processar, Incluir};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(dat, [this] { datExit(); });
    onExit(ban, [this] { banExit(); });
    onExit(con, [this] { conExit(); });
    setLookup(ban, [this] { BitBtn3Click(); });
    setLookup(con, [this] { BitBtn1Click(); });
    setLookupButton(BitBtn3, [this] { BitBtn3Click(); });
    setLookupButton(BitBtn1, [this] { BitBtn1Click(); });
    onClick(Processar, [this] { ProcessarClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    // A double click reaches IncluirClick without passing through the button, so that method has
    // to check for itself that a list is open and something is selected.
    DBGrid1->setOnDoubleClick([this] { IncluirClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });

    // The form name and letter must stay the same pair that BitBtn3Click and BitBtn1Click hand to
    // openLookup. The callbacks are the fields' own exit checks, so a code picked in a look-up is
    // tested like a typed one.
    LookupCallers::registerCaller(QStringLiteral("T_banco2"), u'I', ban, [this] { banExit(); });
    LookupCallers::registerCaller(QStringLiteral("T_contas2"), u'H', con, [this] { conExit(); });

    // What is listed belongs to the company of the moment.
    vkd::shell::onCompanySwitched(this, [this] {
        vkd::payables::fillCompanyList(todas_as_empresas);
        LimparClick();
    });
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window, and do not count as a new showing. The flag is set before the base class runs, so it
// already stands should FormActivate be reached from there.
void TT_reclass::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

// The company list is refilled on each activation, but the focus goes to the date only on the
// first one after a showing.
void TT_reclass::FormActivate() {
    vkd::payables::fillCompanyList(todas_as_empresas);
    if (!newShowing_) return;  // back from a look-up or another window: the user stays where he was
    newShowing_ = false;
    dat->setFocus();
}

void TT_reclass::todas_as_empresasClick() {
    if (vkd::payables::switchToChosenCompany(todas_as_empresas)) LimparClick();
}

void TT_reclass::datExit() { Processar->setEnabled(vkd::payables::dateOf(dat).isValid()); }

// The bank is an optional filter, so an empty field only clears the name.
void TT_reclass::banExit() {
    des_ban->clear();
    const QString code = ban->text().trimmed();
    if (code.isEmpty()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT B_DE FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    // Banks are looked up under empresa_cadastros, while the movements are read under
    // empresa_atual; the two must not be swapped.
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) {
        vkd::ui::showWarning(texts::bancoNaoEncontradoReclass);
        // The field is emptied before the focus returns, so leaving it again takes the early
        // return above and does not repeat the warning.
        ban->clear();
        vkd::ui::returnFocus(ban);
        return;
    }
    des_ban->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
}

// The name is filled in as soon as the account is found, so a caller gets it even with a refusal.
// The third and fourth digits mark a grouping account: "0300" is refused there, while "0301" goes
// on to the C_SN test.
QString TT_reclass::accountRefusal(const QString& code, QString* description) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_DE, C_SN FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return texts::contaNaoEncontrada;
    if (description) *description = q.fieldByName(QStringLiteral("C_DE")).asString();
    // A grouping account takes no movement.
    if (code.mid(2, 2) == QLatin1String("00")) return texts::contaNaoPermiteLancamentos;
    // Only "0" passes; any other text, an empty one included, refuses the account.
    if (q.fieldByName(QStringLiteral("C_SN")).asString() != QLatin1String("0")) return texts::contaNaoAtualizaSaldo;
    return QString();
}

void TT_reclass::conExit() {
    des_con->clear();
    QString code = con->text().trimmed();
    if (code.isEmpty()) return;
    // accountRefusal reads the third and fourth characters, so the code needs its four-digit form
    // before the check.
    code = Zeros_Esquerda(code, 4);
    con->setText(code);
    QString description;
    const QString refusal = accountRefusal(code, &description);
    // Set before the refusal is tested, so the name of an account that exists but cannot be used
    // is on view behind the warning.
    des_con->setText(description);
    if (refusal.isEmpty()) return;
    vkd::ui::showWarning(refusal);
    con->setText(QString());
    des_con->clear();
    vkd::ui::returnFocus(con);
}

void TT_reclass::BitBtn1Click() { vkd::shell::openLookup(QStringLiteral("T_contas2"), u'H', this); }
void TT_reclass::BitBtn3Click() { vkd::shell::openLookup(QStringLiteral("T_banco2"), u'I', this); }

void TT_reclass::ProcessarClick() {
    const QDate date = vkd::payables::dateOf(dat);
    if (!date.isValid()) return;
    vkd::db::Query q;
    // Takes all columns, not just the seven the grid shows: IncluirClick needs M_DAT and M_VKD
    // from the loaded rows, and the enabling of Incluir looks at M_EMP.
    q.add(QStringLiteral("SELECT * FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT"));
    // This clause and the bind of BAN further down hang on the same test. Change both together, or
    // the query has a marker without a value or a value without a marker.
    if (!ban->text().trimmed().isEmpty()) q.add(QStringLiteral("AND M_BAN = :BAN"));
    // Revenue rows and the two sides of a transfer are no account's movements.
    q.add(QStringLiteral("AND M_BAN <> 'REC' AND M_CON <> '000T' AND M_CON <> '999T'"));
    q.add(QStringLiteral("ORDER BY M_BAN, M_CON, M_DOC, M_PAR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("DAT"), date);
    if (!ban->text().trimmed().isEmpty()) q.bind(QStringLiteral("BAN"), ban->text().trimmed());
    q.open();
    DBGrid1->load(q);
    Incluir->setEnabled(!DBGrid1->isEmpty() && !DBGrid1->row(0).text(QStringLiteral("M_EMP")).isEmpty());
}

void TT_reclass::IncluirClick() {
    if (!DBGrid1->isOpen()) return;
    const std::vector<int> selected = DBGrid1->selectedRows();
    if (selected.empty()) return;
    const QString account = con->text().trimmed();
    if (account.isEmpty()) {
        vkd::ui::showMessage(texts::indiqueNovaConta);
        vkd::ui::returnFocus(con);
        return;
    }
    std::vector<ListedMovement> movements;
    for (int r : selected) {
        const LookupRow& row = DBGrid1->row(r);
        // The values fill ListedMovement by position, and five texts stand in a row, so a swap
        // would still compile. They are kept as loaded, without trimming, because the UPDATE
        // compares them with the stored columns.
        movements.push_back({row.field(QStringLiteral("M_DAT")).asDate(), row.text(QStringLiteral("M_BAN")),
                             row.text(QStringLiteral("M_CON")), row.text(QStringLiteral("M_DOC")),
                             row.text(QStringLiteral("M_FOR")), row.text(QStringLiteral("M_VKD")),
                             row.field(QStringLiteral("M_PAR")).asInt(), row.text(QStringLiteral("M_DES")),
                             row.field(QStringLiteral("M_VAL")).asMoney()});
    }
    // One lock order for every writer: the accounts named, the documents'
    // instalments, in key order, the receivables' records of the receipts
    // among them, then the movements, in key order.
    std::set<std::pair<QString, QString>> documents;
    // Several selected movements may settle the same document. The set keeps it once, so payments
    // of instalments 1, 2 and 3 lead to a single reclassify call, and it also supplies the order
    // by supplier and document.
    for (const ListedMovement& m : movements)
        if (!m.settled.trimmed().isEmpty()) documents.insert({m.supplier, m.settled});
    // Sorted here and not left in grid order, so two users who select the same rows in opposite
    // order still take them in the same sequence and do not wait on each other.
    std::sort(movements.begin(), movements.end(),
              [](const ListedMovement& a, const ListedMovement& b) { return a.key() < b.key(); });

    const QString company = empresa_atual.str();
    // Opened before the checks, because the account rows that familyRefusal locks must stay held
    // until the commit.
    vkd::db::Transaction tx;
    // The account as it is now, not only as it was when the field was left.
    const QString refusal = accountRefusal(account);
    if (!refusal.isEmpty()) throw vkd::payables::WriteRefused(refusal);
    if (const QString other = familyRefusal(movements, account); !other.isEmpty())
        throw vkd::payables::WriteRefused(other);
    vkd::ledger::DocumentRows rows;
    for (const auto& [supplier, document] : documents) rows.reclassify(company, supplier, document, account);
    std::vector<vkd::ledger::ReceiptAddress> receipts;
    // Only movements with instalment 0 are receipts here; one with instalment 2 is passed over.
    // Each address carries the account as listed, so the records are dealt with before the loop
    // below gives the movements their new account.
    for (const ListedMovement& m : movements)
        if (m.instalment == 0) receipts.push_back({m.date, m.bank, m.account, m.document, m.value});
    vkd::ledger::recordsFollowToAccount(vkd::db::mainConnection(), company, receipts, account);
    // Each movement is found again by its listed values, old account included. One listed on 0301
    // at 150.00 that has since gone to 0302, or been altered to 160.00, matches no row; the
    // refusal then leaves before the commit, and the movements already updated in this loop are
    // not kept either.
    for (const ListedMovement& m : movements) {
        vkd::db::Query update;
        update.add(QStringLiteral("UPDATE VKDCAIXA SET M_CON = :NOVA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_CON = :CON"));
        update.add(QStringLiteral("AND M_BAN = :BAN AND M_DOC = :DOC AND M_PAR = :PAR AND M_VAL = :VAL"));
        // The movement as listed: where the key names several, only the
        // supplier's moves.
        update.add(QStringLiteral("AND ") + vkd::db::asLoaded(update, QStringLiteral("M_FOR"), m.supplier, QStringLiteral("FOR")));
        update.add(QStringLiteral("AND ") + vkd::db::asLoaded(update, QStringLiteral("M_DES"), m.description, QStringLiteral("DES")));
        update.bind(QStringLiteral("NOVA"), account)
            .bind(QStringLiteral("EMP"), company)
            .bind(QStringLiteral("DAT"), m.date)
            .bind(QStringLiteral("CON"), m.account)
            .bind(QStringLiteral("BAN"), m.bank)
            .bind(QStringLiteral("DOC"), m.document)
            .bind(QStringLiteral("PAR"), m.instalment)
            .bind(QStringLiteral("VAL"), m.value);
        // Gone, moved or changed by another user since the list was read.
        if (update.execute() == 0) throw vkd::payables::WriteRefused(texts::lancamentoAlterado);
    }
    tx.commit();
    // The grid still holds the old account for each row moved, so a second run from it would look
    // for movements that are no longer there.
    LimparClick();
}

// The buttons are switched off directly, without going through datExit. The focus moves only while
// the form is visible, since a change of company can also reach it when hidden.
void TT_reclass::LimparClick() {
    DBGrid1->clear();
    dat->setText(QString());
    con->setText(QString());
    des_con->clear();
    ban->clear();
    des_ban->clear();
    Incluir->setEnabled(false);
    Processar->setEnabled(false);
    if (isVisible()) vkd::ui::returnFocus(dat);
}

void TT_reclass::SairClick() { close(); }

void TT_reclass::closeEvent(QCloseEvent* event) {
    // Emptied on closing, so a later showing of the same form does not offer a list that may have
    // gone stale.
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
