/*
 * Takes in, shows and removes one transfer between two banks, found by the current company, the
 * date and the document number. Leaving the date, the document or a bank field leads to ddigExit,
 * which reads any stored transfer into loaded_ and decides which button works: Incluir for a
 * document not yet stored, Excluir for one stored and not integrated. Both buttons write through
 * TransferPairs inside a transaction, and LimparClick then empties the form. A valid date has to
 * come first, since without one ddigExit changes nothing.
 */
#include "treasury/Transf.h"

#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"
#include "treasury/Banks.h"
#include "treasury/FormParts.h"
#include "treasury/Transf2.h"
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

using vkd::masterdata::named;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
using namespace vkd::treasury;

namespace {

// These names tie each openLookup call to the callers registered under the same name; the second
// is also the name TT_transf2 hands to its base class.
const QString kBankLookup = QStringLiteral("T_banco2");
const QString kTransferLookup = QStringLiteral("T_transf2");

TTextEdit* bankField(const char* name, QWidget* parent) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(3);
    e->setMaximumWidth(50);
    return e;
}

}  // namespace

TT_transf::TT_transf(QWidget* parent) : EntryForm(parent) {
    setObjectName(QStringLiteral("T_transf"));
    setWindowTitle(texts::tituloTransf);

    addCompanyList(this);

    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação "), this);
    ddig = named(new TDataEdit(ident), "ddig");
    ddig->setTag(1);
    ndocum = named(new vkd::shell::UpperCaseEdit(8, ident), "ndocum");
    ndocum->setMaximumWidth(100);
    tra = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Transferências"), ident), "tra");
    auto* identGrid = new QGridLayout(ident);
    identGrid->addWidget(new QLabel(QStringLiteral("Competência:"), ident), 0, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ddig}), 0, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Documento:"), ident), 1, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ndocum, tra}), 1, 1);

    QGroupBox* banks = vkd::masterdata::group(QStringLiteral(" Bancos "), this);
    banco1 = bankField("banco1", banks);
    banco2 = bankField("banco2", banks);
    des_ban1 = named(vkd::masterdata::descriptionPanel(banks, 260), "des_ban1");
    des_ban2 = named(vkd::masterdata::descriptionPanel(banks, 260), "des_ban2");
    BitBtn1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), banks), "BitBtn1");
    BitBtn2 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), banks), "BitBtn2");
    desc = named(new QLineEdit(banks), "desc");
    desc->setMaxLength(30);
    valor = named(new TCurrencyEdit(banks), "valor");
    valor->setMaximumWidth(130);
    auto* bankGrid = new QGridLayout(banks);
    bankGrid->addWidget(new QLabel(QStringLiteral("Depositário:"), banks), 0, 0);
    bankGrid->addLayout(vkd::masterdata::inRow({banco1, BitBtn1, des_ban1}), 0, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("Sacador:"), banks), 1, 0);
    bankGrid->addLayout(vkd::masterdata::inRow({banco2, BitBtn2, des_ban2}), 1, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("Descrição:"), banks), 2, 0);
    bankGrid->addWidget(desc, 2, 1);
    bankGrid->addWidget(new QLabel(QStringLiteral("Valor:"), banks), 3, 0);
    bankGrid->addLayout(vkd::masterdata::inRow({valor}), 3, 1);

    QHBoxLayout* buttons = addButtons(this, QStringLiteral("&Incluir"), QStringLiteral("&Excluir"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(ident);
    layout->addWidget(banks);
    layout->addLayout(buttons);

    // The chain follows the order in which the entry is checked, date and document before the
    // banks; the look-up buttons are left out of it. A field added to the form needs its place
    // here.
    QWidget* order[] = {ddig, ndocum, banco1, banco2, desc, valor, Incluir, Excluir, Limpar, Sair};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // Each field passes itself as the sender because ddigExit clears a refused date only when the
    // user has just left the date field.
    onExit(ddig, [this] { ddigExit(ddig); });
    onExit(ndocum, [this] { ddigExit(ndocum); });
    onExit(banco1, [this] { banco1Exit(); });
    onExit(banco2, [this] { banco2Exit(); });
    setLookup(banco1, [this] { BitBtn1Click(); });
    setLookup(banco2, [this] { BitBtn2Click(); });
    // The button's state guards the look-up here too: tra stays disabled until ddigExit has got
    // past a valid date.
    setLookup(ndocum, [this] {
        if (tra->isEnabled()) traClick();
    });
    setLookupButton(BitBtn1, [this] { BitBtn1Click(); });
    setLookupButton(BitBtn2, [this] { BitBtn2Click(); });
    setLookupButton(tra, [this] { traClick(); });

    // The letters must be the ones BitBtn1Click and BitBtn2Click open the look-up with, or a
    // chosen bank would not come back to the side that asked for it.
    LookupCallers::registerCaller(kBankLookup, u'F', banco1, [this] { banco1Exit(); }, banco2);
    LookupCallers::registerCaller(kBankLookup, u'G', banco2, [this] { banco2Exit(); }, desc);
    LookupCallers::registerAnswer(kTransferLookup, u'A', ndocum,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // T_DOC is stored padded with blanks; ddigExit trims
                                                   // the field before it loads the transfer.
                                                   ndocum->setText(c.text(QStringLiteral("T_DOC")));
                                                   ddigExit(c.sender);
                                                   return true;
                                               },
                                               [this] { return banco1; }});
    // Gives the new form the same starting state as the Limpar button. The form is not visible
    // yet, so no focus is moved.
    LimparClick();
}

void TT_transf::FormActivate() {
    fillCompanyList(todas_as_empresas);
    // Back from a look-up the user goes on where its answer put the focus.
    if (beginsShowing()) vkd::ui::returnFocus(ddig);
}

// An invalid or empty date counts as not refused, so the user can leave the field, but nothing is
// loaded and the buttons keep their state. Callers that need a date must therefore test it
// themselves, as ExcluirClick does. A date refused for another sender stays in its field and the
// loading still runs; only the result tells of the refusal.
bool TT_transf::ddigExit(QObject* sender) {
    const QDate date = dateOf(ddig);
    if (!date.isValid()) return true;
    const bool accepted = transferDateAccepted(date);
    if (!accepted && sender == ddig) {
        tra->setEnabled(false);
        ddig->setText(QString());
        vkd::ui::returnFocus(ddig);
        return false;
    }
    tra->setEnabled(true);
    // Both buttons go off and the former transfer is dropped before the document is looked at, so
    // a document left empty cannot keep the previous one's Excluir enabled.
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
    ndocum->setText(ndocum->text().trimmed());
    if (ndocum->text().isEmpty()) return accepted;
    // When nothing is stored under the document, the banks, description and amount already typed
    // stay as they are. When a transfer is found, its values replace them, including a bank code
    // the user has just changed.
    loaded_ = TransferPairs().load(empresa_atual.str(), date, ndocum->text());
    if (loaded_) {
        banco1->setText(loaded_->receivingBank);
        banco2->setText(loaded_->payingBank);
        desc->setText(loaded_->description);
        vkd::masterdata::setMoney(valor, loaded_->amount);
        if (loaded_->isIntegrated())
            vkd::ui::showMessage(texts::transferenciaIntegrada);
        else
            Excluir->setEnabled(true);
    }
    // The results are not needed: a refused bank has its field emptied, and IncluirClick then
    // stops at it as missing. Removal works from loaded_, not from these fields.
    checkBank(banco1, des_ban1, banco2);
    checkBank(banco2, des_ban2, banco1);
    // A document already posted on the date is removed, not posted again.
    Incluir->setEnabled(!loaded_);
    return accepted;
}

// An empty field passes, so the user may fill the sides in either order, and two empty sides do
// not count as the same bank. IncluirClick is what insists on both.
bool TT_transf::checkBank(TTextEdit* field, QLabel* name, const TTextEdit* other) {
    name->clear();
    const QString code = field->text().trimmed();
    if (code.isEmpty()) return true;
    const auto bank = findBank(code);
    QString refusal;
    if (!bank)
        refusal = texts::bancoNaoEncontrado;
    else
        refusal = transferExclusiveRefusal(*bank);
    if (!refusal.isEmpty()) {
        vkd::ui::showWarning(refusal);
        field->clear();
        vkd::ui::returnFocus(field);
        return false;
    }
    name->setText(bank->name);
    // The side being checked gives way and the other keeps its code: with "A" in banco1, typing
    // "A" in banco2 clears banco2 and the name just shown beside it.
    if (code == other->text().trimmed()) {
        vkd::ui::showWarning(texts::mesmoBanco);
        field->clear();
        name->clear();
        vkd::ui::returnFocus(field);
        return false;
    }
    return true;
}

// The document is loaded again only after the bank passes, so a refused code leaves the focus on
// its field and the buttons as they were.
void TT_transf::banco1Exit() {
    if (checkBank(banco1, des_ban1, banco2)) ddigExit(banco1);
}

void TT_transf::banco2Exit() {
    if (checkBank(banco2, des_ban2, banco1)) ddigExit(banco2);
}

void TT_transf::BitBtn1Click() { vkd::shell::openLookup(kBankLookup, u'F', this); }
void TT_transf::BitBtn2Click() { vkd::shell::openLookup(kBankLookup, u'G', this); }

// The date is taken when the list is opened. An empty one is passed on as invalid, which leaves
// the list unrestricted by date.
void TT_transf::traClick() {
    const QDate date = dateOf(ddig);
    vkd::shell::openLookup(kTransferLookup, u'A', this, [date](QDialog& form) {
        if (auto* lookup = qobject_cast<TT_transf2*>(&form)) lookup->setDate(date);
    });
}

// The integrated mark is not filled in, because the insert writes "N" whatever the transfer holds.
Transfer TT_transf::typed() const {
    Transfer t;
    t.company = empresa_atual.str();
    t.date = dateOf(ddig);
    t.receivingBank = banco1->text().trimmed();
    t.payingBank = banco2->text().trimmed();
    t.description = desc->text();
    t.amount = valor->Value();
    t.document = ndocum->text().trimmed();
    return t;
}

void TT_transf::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    // The order of the entries is the order of the messages: only the first missing item is told
    // and given the focus. An amount of 0.00 or below counts as missing, while 0.01 passes.
    const std::pair<bool, std::pair<const QString*, QWidget*>> required[] = {
        {banco1->text().trimmed().isEmpty(), {&texts::indiqueDepositario, banco1}},
        {banco2->text().trimmed().isEmpty(), {&texts::indiqueSacador, banco2}},
        {valor->Value() <= vkd::Money(), {&texts::indiqueValor, valor}},
    };
    for (const auto& [missing, what] : required) {
        if (!missing) continue;
        vkd::ui::showMessage(*what.first);
        vkd::ui::returnFocus(what.second);
        return;
    }
    if (!Confirma_Operacao(op_inclusao)) return;
    // A bank another user deleted since it was checked is told as its field tells it.
    vkd::masterdata::tellingGone({{vkd::masterdata::Registry::bank({}), texts::bancoNaoEncontrado}}, [&] {
        vkd::db::Transaction tx;
        TransferPairs().post(typed());
        tx.commit();
    });
    LimparClick();
}

// The call to ddigExit also reads the transfer afresh, so the confirmation and the removal rest on
// the row as stored now, not as first shown. The date is tested separately because ddigExit
// returns true without loading when there is none.
void TT_transf::ExcluirClick() {
    if (!Excluir->isEnabled()) return;
    // The date is checked again; one refused now, or no date at all, stops
    // the removal.
    if (!dateOf(ddig).isValid() || !ddigExit(this) || !loaded_ || loaded_->isIntegrated()) return;
    if (!Confirma_Operacao(op_exclusao)) return;
    // A refusal thrown by remove skips both the commit and LimparClick, so the entry stays on the
    // form.
    vkd::db::Transaction tx;
    TransferPairs().remove(*loaded_);
    tx.commit();
    LimparClick();
}

// Setting the fields from code must leave the form as if just opened: no transfer held and all
// three of Incluir, Excluir and tra disabled until a date is entered.
void TT_transf::LimparClick() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    tra->setEnabled(false);
    loaded_.reset();
    ndocum->clear();
    for (TTextEdit* b : {banco1, banco2}) b->clear();
    des_ban1->clear();
    des_ban2->clear();
    desc->clear();
    vkd::masterdata::setMoney(valor, vkd::Money());
    ddig->setText(QString());
    if (isVisible()) vkd::ui::returnFocus(ddig);
}

