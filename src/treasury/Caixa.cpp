/*
 * Runs the entry form for direct cash movements: the user gives a date, bank, account and document
 * number, and the form either posts a new movement under that key or takes back the one found
 * there. Leaving a key field checks its value and ends in loadMovement, which searches for the key
 * and is the place where Incluir or Excluir gets enabled. When parameters_ asks for automatic
 * numbers, drawNumber fills in the document and searches again. Posting and removal each run in
 * one transaction through PostingService and then clear the form. The text of Label1 doubles as
 * state, since it tells whether forn holds a supplier or a client.
 */
#include "treasury/Caixa.h"

#include "ledger/DocumentRows.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingRefused.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/PseudoAccounts.h"
#include "masterdata/SupplierCode.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"
#include "treasury/Caixa2.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using vkd::Money;
using vkd::masterdata::named;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
using namespace vkd::treasury;
namespace ledger = vkd::ledger;

namespace {

// Each name is used twice, once to register the field that takes the answer and once to open the
// look-up. Name and letter must agree in both places, or the choice would not reach its field.
const QString kBankLookup = QStringLiteral("T_banco2");
const QString kAccountLookup = QStringLiteral("T_contas2");
const QString kSupplierLookup = QStringLiteral("T_fornec2");
const QString kClientLookup = QStringLiteral("T_con_cliente");
const QString kDocumentLookup = QStringLiteral("T_docum2");
const QString kMovementLookup = QStringLiteral("T_caixa2");

// Light yellow: a document number the form draws itself.
constexpr qint64 kDrawnColour = 0xE1FFFF;

}  // namespace

TT_caixa::TT_caixa(QWidget* parent) : EntryForm(parent) {
    setObjectName(QStringLiteral("T_caixa"));
    setWindowTitle(texts::tituloCaixa);

    addCompanyList(this);

    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação "), this);
    ddig = named(new TDataEdit(ident), "ddig");
    ddig->setTag(1);
    banco = vkd::masterdata::codeField("banco", 3, ident);
    des_ban = named(vkd::masterdata::descriptionPanel(ident, 260), "des_ban");
    help = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), ident), "help");
    conta = vkd::masterdata::codeField("conta", 4, ident);
    des_con = named(vkd::masterdata::descriptionPanel(ident, 260), "des_con");
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Contas"), ident), "SpeedButton1");
    ndocum = named(new vkd::shell::UpperCaseEdit(20, ident), "ndocum");
    ndocum->setMinimumWidth(190);
    BitBtn3 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Documentos de Caixa"), ident), "BitBtn3");
    auto* identGrid = new QGridLayout(ident);
    identGrid->addWidget(new QLabel(QStringLiteral("Digitação:"), ident), 0, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ddig}), 0, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Banco:"), ident), 1, 0);
    identGrid->addLayout(vkd::masterdata::inRow({banco, help, des_ban}), 1, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Conta:"), ident), 2, 0);
    identGrid->addLayout(vkd::masterdata::inRow({conta, SpeedButton1, des_con}), 2, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Documento:"), ident), 3, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ndocum, BitBtn3}), 3, 1);

    QGroupBox* extra = vkd::masterdata::group(QStringLiteral(" Complementos "), this);
    desc = named(new QLineEdit(extra), "desc");
    desc->setMaxLength(40);
    val = named(new TCurrencyEdit(extra), "val");
    val->setMaximumWidth(130);
    auto* extraGrid = new QGridLayout(extra);
    extraGrid->addWidget(new QLabel(QStringLiteral("Descrição:"), extra), 0, 0);
    extraGrid->addWidget(desc, 0, 1);
    extraGrid->addWidget(new QLabel(QStringLiteral("Valor:"), extra), 1, 0);
    extraGrid->addLayout(vkd::masterdata::inRow({val}), 1, 1);

    quitacao = named(vkd::masterdata::group(QStringLiteral(" Quitação do Documento "), this), "quitacao");
    Label1 = named(new QLabel(texts::rotuloFornecedor, quitacao), "Label1");
    forn = named(new vkd::ui::MaskedEdit(quitacao), "forn");
    forn->setMaximumWidth(80);
    des_for = named(vkd::masterdata::descriptionPanel(quitacao, 260), "des_for");
    b_fornec = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Fornecedor"), quitacao), "b_fornec");
    doc_vkd = named(new vkd::shell::UpperCaseEdit(20, quitacao), "doc_vkd");
    BitBtn5 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Documento"), quitacao), "BitBtn5");
    ncheque = vkd::masterdata::codeField("ncheque", 6, quitacao);
    ncheque->setTag(1);
    par = named(new TIntEdit(quitacao), "par");
    par->setMaxLength(3);
    par->setMaximumWidth(50);
    auto* settleGrid = new QGridLayout(quitacao);
    settleGrid->addWidget(Label1, 0, 0);
    settleGrid->addLayout(vkd::masterdata::inRow({forn, b_fornec, des_for}), 0, 1);
    settleGrid->addWidget(new QLabel(QStringLiteral("Documento:"), quitacao), 1, 0);
    settleGrid->addLayout(vkd::masterdata::inRow({doc_vkd, BitBtn5}), 1, 1);
    settleGrid->addWidget(new QLabel(QStringLiteral("Nº Cheque:"), quitacao), 2, 0);
    settleGrid->addLayout(vkd::masterdata::inRow({ncheque}), 2, 1);
    settleGrid->addWidget(new QLabel(QStringLiteral("Nº da Parcela:"), quitacao), 3, 0);
    settleGrid->addLayout(vkd::masterdata::inRow({par}), 3, 1);
    // Disabling a Qt group disables its children, so forn, doc_vkd, ncheque and par take no typing
    // while it stays so. Code can still write them, as the movement look-up does with par.
    quitacao->setEnabled(false);

    QHBoxLayout* buttons = addButtons(this, QStringLiteral("&Incluir"), QStringLiteral("&Excluir"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(ident);
    layout->addWidget(extra);
    layout->addWidget(quitacao);
    layout->addLayout(buttons);

    QWidget* order[] = {ddig, banco, conta, ndocum, desc, val, forn, doc_vkd, ncheque, par,
                        Incluir, Excluir, Limpar, Sair};
    // Links each widget to the one before it, hence the start at 1: fourteen widgets make thirteen
    // pairs, from ddig to banco up to Limpar to Sair.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(ddig, [this] { ddigExit(); });
    onExit(banco, [this] { bancoExit(); });
    onExit(conta, [this] { contaExit(); });
    onExit(ndocum, [this] { ndocumExit(); });
    onExit(forn, [this] { fornExit(); });
    // A field's look-up and its button run the same handler, so a choice made inside it, such as
    // supplier or client in b_fornecClick, holds for both ways in.
    setLookup(banco, [this] { helpClick(); });
    setLookup(ndocum, [this] { BitBtn3Click(); });
    setLookup(forn, [this] { b_fornecClick(); });
    setLookup(conta, [this] { SpeedButton1Click(); });
    setLookupButton(help, [this] { helpClick(); });
    setLookupButton(SpeedButton1, [this] { SpeedButton1Click(); });
    setLookupButton(BitBtn3, [this] { BitBtn3Click(); });
    setLookupButton(b_fornec, [this] { b_fornecClick(); });
    setLookupButton(BitBtn5, [this] { BitBtn5Click(); });

    // The callback is the field's own exit handler, so a bank picked in the look-up meets the same
    // checks as a typed one.
    LookupCallers::registerCaller(kBankLookup, u'E', banco, [this] { bancoExit(); });
    LookupCallers::registerAnswer(kAccountLookup, u'C', conta,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // A key that cannot be written ends the answer here,
                                                   // before contaExit would judge the text still in the
                                                   // field.
                                                   if (!vkd::shell::writeKey(conta, c.key)) return false;
                                                   contaExit();
                                                   return true;
                                               },
                                               [this]() -> QWidget* {
                                                   // With automatic numbering ndocum is disabled and
                                                   // cannot hold the focus, so the user goes on at
                                                   // desc.
                                                   return ndocum->isEnabled() ? static_cast<QWidget*>(ndocum) : desc;
                                               }});
    LookupCallers::registerCaller(kSupplierLookup, u'F', forn, [this] { fornExit(); });
    // Suppliers and clients share forn, and fornExit picks the table by the current mode. Letter C
    // also serves the account look-up, without a clash because the look-up name is part of the
    // registration.
    LookupCallers::registerCaller(kClientLookup, u'C', forn, [this] { fornExit(); });
    // One answer fills supplier, document and instalment together, and fornExit then fetches the
    // name that belongs to the code.
    vkd::masterdata::registerInstalmentCaller(u'D', forn, doc_vkd, par, [this] { fornExit(); });
    // A movement chosen in the look-up is loaded with its own bank and
    // account, read again (the account's type gives the column it went to).
    LookupCallers::registerAnswer(kMovementLookup, u'A', ndocum,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   ddig->setText(c.text(QStringLiteral("M_DAT")));
                                                   banco->setText(c.text(QStringLiteral("M_BAN")));
                                                   conta->setText(c.text(QStringLiteral("M_CON")));
                                                   ndocum->setText(c.text(QStringLiteral("M_DOC")));
                                                   // The instalment is part of typedKey, so it has to
                                                   // be in place before ndocumExit searches at the end
                                                   // of this answer.
                                                   par->setValue(c.text(QStringLiteral("M_PAR")).toInt());
                                                   // A refused bank has already been reported, cleared
                                                   // and reloaded by bankAccepted. The answer still
                                                   // counts as handled, but the account and document
                                                   // are not processed further.
                                                   if (!bankAccepted()) return true;
                                                   contaExit(false);
                                                   ndocumExit();
                                                   return true;
                                               },
                                               {}});
    LimparClick();
}

// Runs at activation and again through readCompany. Besides storing the parameters it makes ndocum
// match them: typed numbers need an enabled field, drawn ones a disabled field in its own colour.
void TT_caixa::readParameters() {
    parameters_ = ledger::readCashParameters();
    ndocum->setEnabled(!parameters_.automaticNumbers);
    QPalette p = ndocum->palette();
    // The normal colour comes from the form's palette and not from ndocum, whose own base may
    // still be the drawn-number colour from an earlier call.
    p.setColor(QPalette::Base, parameters_.automaticNumbers ? vkd::ui::colorFromNumber(kDrawnColour)
                                                            : palette().color(QPalette::Base));
    ndocum->setPalette(p);
}

void TT_caixa::FormActivate() {
    if (forn->editMask() != mascara_fornecedor.str()) forn->setEditMask(mascara_fornecedor);
    // An empty mask would give a length limit of 0, which leaves no room to type. The floor of 1
    // prevents that.
    conta->setMaxLength(std::max(1, int(mascara_conta.str().size())));
    fillCompanyList(todas_as_empresas);
    readParameters();
    // Back from a look-up the user goes on where its answer put the focus.
    if (beginsShowing()) vkd::ui::returnFocus(ddig);
}

// Returns false only when a complete date was refused. An incomplete date passes, because
// loadMovement offers no action without a valid one.
bool TT_caixa::dateAccepted() {
    const QDate date = dateOf(ddig);
    if (!date.isValid()) return true;
    // Only the settle flag is refreshed here. Taking over automaticNumbers as well could leave
    // ndocum enabled or coloured for the other numbering mode, since readParameters is what
    // adjusts the field.
    parameters_.settlesDocuments = ledger::readCashParameters().settlesDocuments;
    const ledger::PostingService posting(ledger::PostingOptions::availability());
    // Both checks have to pass: the date against the retroactive rule and its month against the
    // open-month rule.
    if (posting.Verifica_Retroativo(date) && posting.Verifica_Mes_Aberto(date)) return true;
    ddig->setText(QString());
    vkd::ui::returnFocus(ddig);
    // With the date now empty the key is incomplete, so this call switches both action buttons off
    // and forgets the loaded movement.
    loadMovement();
    return false;
}

void TT_caixa::ddigExit() {
    if (!dateAccepted()) return;
    // Also an address left incomplete: nothing is offered for it.
    loadMovement();
    // Comes after the plain search because it may replace the document number and search again.
    // With typed numbers it returns at once and the result of loadMovement stands.
    drawNumber();
}

// Shared by bancoExit and the movement look-up's answer. An empty bank is accepted with an empty
// name; an unknown bank, or one exclusive to another company, is reported and cleared, and false
// tells the caller to stop.
bool TT_caixa::bankAccepted() {
    des_ban->clear();
    const QString code = banco->text().trimmed();
    if (code.isEmpty()) return true;
    const auto bank = ledger::findCashBank(code);
    QString refusal;
    if (!bank)
        refusal = texts::bancoNaoEncontrado;
    else if (!bank->isOpenToCurrentCompany())
        refusal = texts::bancoExclusivo(bank->exclusiveTo.trimmed());
    if (!refusal.isEmpty()) {
        vkd::ui::showWarning(refusal);
        // Cleared before loadMovement so that the search sees an incomplete key. Otherwise the
        // refused bank could still enable a button.
        banco->clear();
        vkd::ui::returnFocus(banco);
        loadMovement();
        return false;
    }
    des_ban->setText(bank->name);
    return true;
}

void TT_caixa::bancoExit() {
    if (!bankAccepted()) return;
    loadMovement();
    drawNumber();
}

// Checks the account, sets the supplier or client mode and keeps the account's column family for a
// later posting. The mode is first set back to supplier, which is also what an empty account
// leaves.
void TT_caixa::contaExit(bool draws) {
    Label1->setText(texts::rotuloFornecedor);
    // The same code can mean a supplier under one account and a client under another, so what was
    // typed for the previous account is dropped.
    forn->setText(QString());
    des_for->clear();
    des_con->clear();
    const QString typed = conta->text().trimmed();
    if (!typed.isEmpty()) {
        // The code is brought to its four-place form and written back, so that the account search
        // and typedKey use the same text.
        const QString code = Zeros_Esquerda(typed, 4);
        conta->setText(code);
        const auto account = ledger::findCashAccount(code);
        QString refusal;
        if (!account) {
            refusal = texts::contaNaoEncontrada;
        } else {
            des_con->setText(account->name);
            // IncluirClick posts with this family. It is set even for an account refused below,
            // which does no harm to the posting because the refusal empties conta and so keeps
            // Incluir disabled.
            family_ = account->family();
            // Only transfers and cheques post and take back these: a
            // transfer's side typed here is a deposit or withdrawal the
            // recalculation drops, and one removed here leaves its transfer
            // or cheque standing, taken back from a column it never went to.
            if (vkd::masterdata::pseudo_account::isPseudoAccount(code))
                refusal = texts::contaNaoPermiteLancamentos;
            else if (account->synthetic)
                refusal = texts::contaNaoAnalitica;
            else if (!account->updatesBalance)
                refusal = texts::contaNaoAtualizaSaldo;
        }
        // A refusal reloads even when draws is false. The look-up's answer still calls ndocumExit
        // afterwards, but finds the account empty and offers nothing.
        if (!refusal.isEmpty()) {
            vkd::ui::showWarning(refusal);
            conta->clear();
            des_con->clear();
            vkd::ui::returnFocus(conta);
            loadMovement();
            return;
        }
        // The account exists at this point, since a missing one has returned with a refusal.
        // Outflow accounts keep the supplier mode and the others switch to clients.
        if (!account->outflow) Label1->setText(texts::rotuloCliente);
    }
    if (!draws) return;
    loadMovement();
    drawNumber();
}

void TT_caixa::ndocumExit() {
    ndocum->setText(ndocum->text().trimmed());
    loadMovement();
}

// Builds the search key from the fields as they stand, with the current company and the instalment
// in par. Posting and number drawing take their key values from here too, so a trimming rule
// changed here changes all of them.
ledger::MovementKey TT_caixa::typedKey() const {
    return {empresa_atual.str(), dateOf(ddig), banco->text().trimmed(), conta->text().trimmed(),
            ndocum->text().trimmed(), par->Value()};
}

// Puts the form in one of three states: incomplete key, both buttons off; complete key without a
// movement, Incluir on; movement found, Excluir on and its data shown. Both buttons go off first,
// so the early return cannot leave an action open for a previous key.
void TT_caixa::loadMovement() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
    const ledger::MovementKey key = typedKey();
    if (!key.date.isValid() || key.bank.isEmpty() || key.account.isEmpty() || key.document.isEmpty()) return;
    loaded_ = ledger::findMovement(key);
    if (!loaded_) {
        // The amount and description stay as typed, so correcting a key field does not lose the
        // rest of the entry.
        Incluir->setEnabled(true);
        return;
    }
    vkd::masterdata::setMoney(val, loaded_->amount);
    desc->setText(loaded_->description);
    // The stored instalment replaces the typed one, so that the field shows the key of the
    // movement actually found.
    par->setValue(loaded_->key.instalment);
    Excluir->setEnabled(true);
}

// Needs date, bank and account but no document, which is what it supplies. Any number already in
// ndocum is overwritten, so a caller that wants to keep a chosen document must not come through
// here.
void TT_caixa::drawNumber() {
    if (!parameters_.automaticNumbers) return;
    const ledger::MovementKey key = typedKey();
    if (!key.date.isValid() || key.bank.isEmpty() || key.account.isEmpty()) return;
    // This number is what the user sees while typing. IncluirClick takes the final one from
    // postNumbered, so the two need not be equal.
    ndocum->setText(ledger::drawMovementNumber(key.company, key.date, key.bank, key.account));
    loadMovement();
}

// The mode lives in the label's text alone. Code that changes Label1 also changes the table
// fornExit reads and the look-up b_fornecClick opens.
bool TT_caixa::inSupplierMode() const { return Label1->text() == texts::rotuloFornecedor; }

void TT_caixa::fornExit() {
    des_for->clear();
    if (!vkd::masterdata::supplierTyped(forn->text())) return;
    const QString code = vkd::masterdata::normalisedSupplier(forn->text());
    forn->setText(code);
    vkd::db::Query q;
    if (inSupplierMode()) {
        // Both statements name their column NOME, so one read below serves either table. Suppliers
        // are found by code alone, clients by code within the registry company.
        q.add(QStringLiteral("SELECT F_NO AS NOME FROM ESTFORNE WHERE F_CO = :COD"));
        q.bind(QStringLiteral("COD"), code);
    } else {
        q.add(QStringLiteral("SELECT C_NOM AS NOME FROM RECCLIEN WHERE C_EMP = :EMP AND C_COD = :COD"));
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), code);
    }
    q.open();
    if (q.eof()) {
        vkd::ui::showWarning(inSupplierMode() ? texts::caixaFornecedorNaoEncontrado : texts::clienteNaoEncontrado);
        forn->setText(QString());
        vkd::ui::returnFocus(forn);
        return;
    }
    const QString name = q.fieldByName(QStringLiteral("NOME")).asString();
    des_for->setText(name);
    // For one company, recognised by part of its name, the supplier's name becomes the
    // description. A text already typed is kept, because only an empty desc is filled.
    if (inSupplierMode() && nome_empresa.str().contains(QLatin1String("VELRA")) && desc->text().isEmpty())
        desc->setText(name);
}

void TT_caixa::helpClick() { vkd::shell::openLookup(kBankLookup, u'E', this); }
void TT_caixa::SpeedButton1Click() { vkd::shell::openLookup(kAccountLookup, u'C', this); }

void TT_caixa::b_fornecClick() {
    if (inSupplierMode())
        vkd::shell::openLookup(kSupplierLookup, u'F', this);
    else
        vkd::shell::openLookup(kClientLookup, u'C', this);
}

void TT_caixa::BitBtn5Click() { vkd::shell::openLookup(kDocumentLookup, u'D', this); }

void TT_caixa::BitBtn3Click() {
    // Focus waits on desc while the look-up is used. Afterwards it moves to Excluir only if a
    // movement is loaded.
    vkd::ui::returnFocus(desc);
    const QDate date = dateOf(ddig);
    vkd::shell::openLookup(kMovementLookup, u'A', this, [date](QDialog& form) {
        // Hands over the typed date as the start of the period. With an invalid date nothing is
        // passed and the look-up keeps today, which its constructor sets.
        if (auto* lookup = qobject_cast<TT_caixa2*>(&form); lookup && date.isValid()) lookup->setReferenceDate(date);
    });
    if (Excluir->isEnabled()) vkd::ui::returnFocus(Excluir);
}

// Posts the movement, then settles the instalment and records the cheque where the fields call for
// it. Leaving at the zero amount or at the confirmation changes nothing, and the entry stays on
// screen.
void TT_caixa::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    if (val->Value().isZero()) {
        vkd::ui::showWarning(texts::semValor);
        vkd::ui::returnFocus(val);
        return;
    }
    if (!Confirma_Operacao(op_inclusao)) return;
    ledger::Movement m;
    const ledger::MovementKey key = typedKey();
    m.company = key.company;
    m.date = key.date;
    m.bank = key.bank;
    m.account = key.account;
    m.document = key.document;
    m.description = desc->text();
    m.amount = val->Value();
    // The supplier is stored six characters wide: a typed code is cut or padded to six, and no
    // supplier becomes six spaces.
    m.supplier = vkd::masterdata::supplierTyped(forn->text()) ? Completa_Espacos(forn->text().left(6), 6) : QString(6, u' ');
    // Movements entered here carry instalment 0, whatever par shows. ExcluirClick relies on the
    // difference, as it treats 1 and above as settlements of payable documents.
    m.instalment = 0;
    m.settledDocument = doc_vkd->text().trimmed();
    m.cheque = Completa_Espacos(ncheque->text(), 6);
    m.family = family_;

    // The movement, the payment mark and the cheque record belong together. An exception from any
    // of these steps leaves before the commit at the end.
    vkd::db::Transaction tx;
    ledger::PostingService posting(ledger::PostingOptions::availability());
    if (parameters_.automaticNumbers)
        m.document = ledger::postNumbered(posting, m);
    else
        posting.Lanca_Movimento_Bancario(m);
    // Never an update without the instalment's whole key; marked paid as it
    // is at the payment (this form loads no instalment).
    if (parameters_.settlesDocuments && vkd::masterdata::supplierTyped(forn->text()) && !m.settledDocument.isEmpty()) {
        ledger::DocumentRows rows;
        if (const auto instalment = rows.load({m.company, forn->text(), m.settledDocument, m.instalment})) {
            // Stands between loading and marking, so that an instalment which may not be paid is
            // stopped before its row is changed.
            ledger::refuseUnpayable(*instalment);
            rows.markPaid(*instalment, {m.date, m.cheque, m.bank, m.account});
        }
    }
    const QString cheque = ncheque->text().trimmed();
    // A cheque is recorded only when both its number and a resolved supplier or client name are
    // present, because the name goes into the record.
    if (!cheque.isEmpty() && !des_for->text().isEmpty()) {
        vkd::db::Query exists;
        exists.add(QStringLiteral("SELECT C_NU FROM VKDCHEQU WHERE C_EM = :EM AND C_BA = :BA AND C_NU = :NU"));
        exists.bind(QStringLiteral("EM"), m.company).bind(QStringLiteral("BA"), m.bank).bind(QStringLiteral("NU"), m.cheque);
        exists.open();
        // One record per company, bank and number: if the cheque is already there it stays
        // untouched, and a second movement on it adds no row.
        if (exists.eof()) {
            vkd::db::Query ins;
            ins.add(QStringLiteral("INSERT INTO VKDCHEQU (C_EM, C_BA, C_NU, C_VA, C_FA, C_DE, C_FO, C_ND, C_BR, C_CA, C_CO,"));
            ins.add(QStringLiteral(" C_CD, C_DS) VALUES (:EM, :BA, :NU, :VA, :FA, :DE, :FO, :ND, '  ', '0', '0', '0', :DS)"));
            ins.bind(QStringLiteral("EM"), m.company)
                .bind(QStringLiteral("BA"), m.bank)
                .bind(QStringLiteral("NU"), m.cheque)
                .bind(QStringLiteral("VA"), m.amount)
                .bind(QStringLiteral("FA"), des_for->text())
                .bind(QStringLiteral("DE"), m.date)
                .bind(QStringLiteral("FO"), forn->text())
                .bind(QStringLiteral("ND"), m.document)
                .bind(QStringLiteral("DS"), m.description);
            ins.execute();
        }
    }
    tx.commit();
    LimparClick();
}

// Takes back the movement loadMovement found. Integrated movements are refused, and so, for all
// but one company, are those with an instalment number.
void TT_caixa::ExcluirClick() {
    if (!Excluir->isEnabled() || !loaded_) return;
    if (loaded_->integrated) {
        vkd::ui::showMessage(texts::caixaIntegrado);
        return;
    }
    // Such movements come from the settlement of payable documents.
    if (loaded_->key.instalment >= 1 && !nome_empresa.str().contains(QLatin1String("TORVAL"))) {
        // With instalment 0 the removal goes on to the confirmation; with 1 or more it stops here,
        // unless the company's name grants the exception.
        vkd::ui::showMessage(texts::caixaDeContasAPagar);
        return;
    }
    if (!Confirma_Operacao(op_exclusao)) return;
    // The removal works from the values as loaded, not from the fields, which may have been edited
    // since. If a movement of 100.00 was loaded and val now shows 150.00, 100.00 is taken back.
    const ledger::BookedMovement m = *loaded_;
    try {
        vkd::db::Transaction tx;
        // The movement as it is at the delete: one integrated since it was
        // loaded is left.
        ledger::PostingService posting(ledger::PostingOptions::availability());
        posting.Estorna_Movimento_Bancario(m.key, m.amount, m.family);
        // The instalment the movement settled, by the movement's own key values;
        // reopened only while it is still paid on the movement's date, whatever
        // the settle flag says now: its payment rested on this movement.
        if (vkd::masterdata::supplierTyped(m.supplier) && !m.settledDocument.trimmed().isEmpty() &&
            m.key.instalment >= 1)
            ledger::DocumentRows().reopen(
                {m.key.company, m.supplier, m.settledDocument.trimmed(), m.key.instalment}, m.key.date);
        const QString cheque = ncheque->text().trimmed();
        if (!cheque.isEmpty() && !des_for->text().isEmpty()) {
            vkd::db::Query del;
            del.add(QStringLiteral("DELETE FROM VKDCHEQU WHERE C_EM = :EM AND C_BA = :BA AND C_NU = :NU"));
            // The cheque number is padded to six as at the insert. Unpadded, it would not be the
            // key value that was stored.
            del.bind(QStringLiteral("EM"), m.key.company)
                .bind(QStringLiteral("BA"), m.key.bank)
                .bind(QStringLiteral("NU"), Completa_Espacos(ncheque->text(), 6));
            del.execute();
        }
        tx.commit();
    } catch (const ledger::PostingRefused&) {
        // Shown as it is now, so the next action starts from there.
        loadMovement();
        // Leaving the try block has already ended the transaction object, so the reload above
        // reads outside it. Throwing again passes the refusal on and skips LimparClick, which
        // keeps the key on screen.
        throw;
    }
    LimparClick();
}

// Clears in two stages when numbers are typed: the first call empties the entry and the bank but
// keeps the date, and a second one, finding the bank empty, clears the date too.
void TT_caixa::LimparClick() {
    // Read before anything is cleared, since banco itself may be emptied below and the date and
    // focus decisions need its earlier state.
    const bool bankWasEmpty = banco->text().trimmed().isEmpty();
    forn->setText(QString());
    des_for->clear();
    ndocum->clear();
    desc->clear();
    doc_vkd->clear();
    ncheque->clear();
    vkd::masterdata::setMoney(val, Money());
    par->setValue(0);
    // With automatic numbering the bank and account stay for the next entry. The document is empty
    // until leaving a key field draws a new number.
    if (!parameters_.automaticNumbers) {
        banco->clear();
        des_ban->clear();
        conta->clear();
        des_con->clear();
    }
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
    if (bankWasEmpty) ddig->setText(QString());
    // The constructor also calls this method, when the form is not yet visible and there is no
    // focus to give.
    if (isVisible()) vkd::ui::returnFocus(bankWasEmpty ? static_cast<QWidget*>(ddig) : banco);
}
