#include "payables/D_Disponibilidade.h"

#include "ledger/CashBook.h"
#include "ledger/DocumentRows.h"
#include "ledger/InstalmentMovement.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingService.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/PseudoAccounts.h"
#include "masterdata/SupplierCode.h"
#include "masterdata/Widgets.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/CodeChecks.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"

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
#include <initializer_list>
#include <vector>

using vkd::Money;
using vkd::masterdata::codeField;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
using vkd::masterdata::supplierTyped;
using vkd::payables::dateOf;
using vkd::payables::dateText;
using vkd::shell::LookupCallers;
namespace ledger = vkd::ledger;
namespace texts = vkd::payables::texts;

namespace {

const QString kSupplierLookup = QStringLiteral("T_fornec2");
const QString kDocumentLookup = QStringLiteral("T_docum2");

// The results a modal showing ends with (as the cash-flow grid reads them).
constexpr int kResultOk = 1;
constexpr int kResultNo = 7;
constexpr int kResultRetry = 4;

TCurrencyEdit* shownAmount(const char* name, QWidget* parent) {
    auto* e = named(new TCurrencyEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(130);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

// Whether the instalment, paid on `date`, was paid by a payment cheque or a
// bordereau: their movements carry the document too, and are theirs to undo.
bool paidByChequeOrBordereau(const ledger::DocumentRow& row) {
    return row.bordereau == QLatin1String("S") || ledger::liveChequeOf(row, vkd::db::mainConnection());
}

// Why the movement at `address` is not the payment of `row` made here, or
// nothing: it is, or there is none (the reversal then says so). The address
// leaves out the supplier; and an instalment with another movement of its own
// that day (the settlement's "B:", of which an older document integration
// left a copy at the address with no day column) was paid by that.
std::optional<QString> notPaidHereBy(const ledger::DocumentRow& row, const ledger::MovementKey& address) {
    const auto held = ledger::findMovement(address);
    if (!held) return std::nullopt;
    if (held->supplier.trimmed() != row.supplier.trimmed() || held->settledDocument.trimmed() != row.document.trimmed())
        return texts::lancamentoDeOutroFornecedorReabrir;
    const ledger::InstalmentPayment payment{address.company, address.date, address.bank, row.supplier,
                                            row.document.trimmed(), address.instalment, address.account, {}};
    for (const ledger::PaymentMovement& own : ledger::paymentMovements(payment))
        if (own.key.document != address.document) return texts::baixadoPorOutroLancamento;
    return std::nullopt;
}

// Where the book holds the payment this form made of `row`: at the account
// the instalment names, or, when a reclassification of another instalment's
// movement gave the whole document another account, wherever the book still
// has this one's movement (found by what it pays, as this form wrote it).
ledger::MovementKey bookedAddress(const ledger::DocumentRow& row) {
    const ledger::MovementKey named{row.company, row.paid, row.bank.trimmed(), row.account.trimmed(),
                                    row.document.trimmed().left(20), row.instalment};
    if (ledger::findMovement(named)) return named;
    const ledger::InstalmentPayment payment{named.company, named.date, named.bank, row.supplier,
                                            row.document.trimmed(), named.instalment, std::nullopt, std::nullopt};
    std::vector<ledger::MovementKey> booked;
    for (const ledger::PaymentMovement& own : ledger::paymentMovements(payment))
        if (own.key.document == named.document) booked.push_back(own.key);
    return booked.size() == 1 ? booked.front() : named;
}

}  // namespace

TT_Disponibilidade::TT_Disponibilidade(QWidget* parent) : EntryForm(parent) {
    setObjectName(QStringLiteral("T_Disponibilidade"));
    setWindowTitle(texts::tituloDisponibilidade);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
    layout->addWidget(addCompanyList(this));

    QGroupBox* doc = vkd::masterdata::group(QStringLiteral(" Quitação de Documento "), this);
    ddig = named(new TDataEdit(doc), "ddig");
    ddig->setTag(1);
    forn = named(new vkd::ui::MaskedEdit(doc), "forn");
    forn->setMaximumWidth(80);
    des_for = named(vkd::masterdata::descriptionPanel(doc, 260), "des_for");
    b_fornec = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Fornecedor"), doc), "b_fornec");
    doc_vkd = named(new vkd::shell::UpperCaseEdit(20, doc), "doc_vkd");
    doc_vkd->setMinimumWidth(190);
    BitBtn5 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Documento"), doc), "BitBtn5");
    par = named(new TIntEdit(doc), "par");
    par->setMaxLength(3);
    par->setMaximumWidth(50);
    ncheque = codeField("ncheque", 6, doc);
    ncheque->setTag(1);
    auto* docGrid = new QGridLayout(doc);
    const auto row = [](QGridLayout* grid, QWidget* parent, int r, const char* label, std::initializer_list<QWidget*> w) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), parent), r, 0);
        grid->addLayout(vkd::masterdata::inRow(w), r, 1);
    };
    row(docGrid, doc, 0, "Data:", {ddig});
    row(docGrid, doc, 1, "Fornecedor:", {forn, b_fornec, des_for});
    row(docGrid, doc, 2, "Documento:", {doc_vkd, BitBtn5});
    row(docGrid, doc, 3, "Nº da Parcela:", {par});
    row(docGrid, doc, 4, "Nº Cheque:", {ncheque});
    layout->addWidget(doc);

    QGroupBox* cash = vkd::masterdata::group(QStringLiteral(" Informações para o Caixa "), this);
    banco = codeField("banco", 3, cash);
    des_ban = named(vkd::masterdata::descriptionPanel(cash, 260), "des_ban");
    help = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Bancos"), cash), "help");
    conta = codeField("conta", 4, cash);
    des_con = named(vkd::masterdata::descriptionPanel(cash, 260), "des_con");
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Contas"), cash), "SpeedButton1");
    desc = named(new QLineEdit(cash), "desc");
    desc->setMaxLength(40);
    val = shownAmount("val", cash);
    jur = shownAmount("jur", cash);
    des = shownAmount("des", cash);
    mul = shownAmount("mul", cash);
    vtot = shownAmount("vtot", cash);
    auto* cashGrid = new QGridLayout(cash);
    row(cashGrid, cash, 0, "Banco:", {banco, help, des_ban});
    row(cashGrid, cash, 1, "Conta:", {conta, SpeedButton1, des_con});
    cashGrid->addWidget(new QLabel(QStringLiteral("Descrição:"), cash), 2, 0);
    cashGrid->addWidget(desc, 2, 1);
    row(cashGrid, cash, 3, "Valor:", {val});
    row(cashGrid, cash, 4, "Juros/Mora:", {jur});
    row(cashGrid, cash, 5, "Descontos:", {des});
    row(cashGrid, cash, 6, "Antecipações:", {mul});
    row(cashGrid, cash, 7, "Valor Total:", {vtot});
    layout->addWidget(cash);

    layout->addLayout(addButtons(this, QStringLiteral("&Baixa Doc"), QStringLiteral("&Reabrir Doc")));

    QWidget* order[] = {ddig, forn, doc_vkd, par, ncheque, banco, conta, desc, Incluir, Excluir, Limpar, Sair};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(forn, [this] { fornExit(); });
    onExit(ddig, [this] { ddigExit(ddig); });
    onExit(doc_vkd, [this] { ddigExit(doc_vkd); });
    onExit(par, [this] { ddigExit(par); });
    onExit(banco, [this] { bancoExit(); });
    onExit(conta, [this] { contaExit(); });
    setLookup(forn, [this] { b_fornecClick(); });
    setLookupButton(b_fornec, [this] { b_fornecClick(); });
    setLookupButton(BitBtn5, [this] { BitBtn5Click(); });
    setLookup(doc_vkd, [this] { BitBtn5Click(); });
    // The bank and account buttons (and F2 there) have no action.
    setLookupButton(help, [] {});
    setLookupButton(SpeedButton1, [] {});

    LookupCallers::registerCaller(kSupplierLookup, u'E', forn, [this] { fornExit(); }, forn);
    vkd::masterdata::registerInstalmentCaller(u'E', forn, doc_vkd, par, [this] { fornExit(); });
    LimparClick();
}

void TT_Disponibilidade::FormActivate() {
    if (forn->editMask() != mascara_fornecedor.str()) forn->setEditMask(mascara_fornecedor);
    conta->setMaxLength(std::max(1, int(mascara_conta.str().size())));
    vkd::payables::fillCompanyList(todas_as_empresas);
    if (beginsShowing()) vkd::ui::returnFocus(ddig);
}

void TT_Disponibilidade::afterButton(QPushButton* button) {
    if (!isShownModally() || !isVisible()) return;
    if (button == Incluir) done(kResultOk);
    else if (button == Excluir) done(kResultNo);
    else if (button == Limpar) done(kResultRetry);
}

void TT_Disponibilidade::Habilita_Botoes(bool baixa, bool reabrir) {
    Incluir->setEnabled(baixa);
    Excluir->setEnabled(reabrir);
}

void TT_Disponibilidade::lockLoaded() {
    const bool loaded = Incluir->isEnabled() || Excluir->isEnabled();
    const bool paid = Excluir->isEnabled();
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{ddig, forn, doc_vkd, par}) e->setReadOnly(loaded);
    // A payment is reopened with the bank, account and cheque it was made with.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{banco, conta, ncheque, desc}) e->setReadOnly(paid);
    b_fornec->setEnabled(!loaded);
    BitBtn5->setEnabled(!loaded);
}

void TT_Disponibilidade::fornExit() {
    des_for->clear();
    if (supplierTyped(forn->text())) {
        const QString code = vkd::payables::normalisedSupplier(forn->text());
        forn->setText(code);
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :COD"));
        q.bind(QStringLiteral("COD"), code);
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(texts::fornecedorNaoEncontrado);
            forn->setText(QString());
            vkd::ui::returnFocus(forn);
        } else {
            des_for->setText(q.fieldByName(QStringLiteral("F_NO")).asString());
        }
    }
    ddigExit(forn);
}

bool TT_Disponibilidade::Verifica_Retroativo(const QDate& date) {
    settles_ = ledger::readCashParameters().settlesDocuments;
    return ledger::PostingService(ledger::PostingOptions::fullRule()).Verifica_Retroativo(date);
}

void TT_Disponibilidade::forgetDocument(const QString& message) {
    vkd::ui::showMessage(message);
    doc_vkd->clear();
    par->setValue(0);
    vkd::ui::returnFocus(doc_vkd);
}

void TT_Disponibilidade::ddigExit(QObject* sender) {
    if (sender == par && par->Value() < 0) par->setValue(0);
    Habilita_Botoes(false, false);
    loaded_.reset();
    lockLoaded();
    const QDate date = dateOf(ddig);
    if (date.isValid()) {
        const ledger::PostingService posting(ledger::PostingOptions::fullRule());
        if (!Verifica_Retroativo(date) || !posting.Verifica_Mes_Aberto(date)) {
            ddig->setText(QString());
            vkd::ui::returnFocus(ddig);
            return;
        }
        doc_vkd->setText(doc_vkd->text().trimmed());
        if (supplierTyped(forn->text()) && !doc_vkd->text().isEmpty() && par->Value() > 0) {
            const ledger::DocumentKey key{empresa_atual.str(), forn->text(), doc_vkd->text(), par->Value()};
            loaded_ = ledger::DocumentRows().load(key);
            if (!loaded_) {
                forgetDocument(texts::documentoNaoExiste);
            } else {
                ncheque->setText(loaded_->cheque.trimmed());
                banco->setText(loaded_->bank);
                conta->setText(loaded_->account);
                desc->setText(loaded_->description);
                setMoney(val, loaded_->value);
                setMoney(jur, loaded_->additions);
                setMoney(des, loaded_->discounts);
                setMoney(mul, loaded_->advances);
                setMoney(vtot, loaded_->net());
                bancoExit();
                contaExit();
                if (loaded_->status != QLatin1String("1")) {
                    Habilita_Botoes(true, false);
                } else if (loaded_->paid == date) {
                    Habilita_Botoes(false, true);
                } else {
                    const QDate paid = loaded_->paid;
                    loaded_.reset();
                    forgetDocument(texts::documentoBaixadoEm(dateText(paid)));
                }
                lockLoaded();
            }
        }
    }
    if (!doc_vkd->text().isEmpty() && par->Value() == 0) par->setValue(1);
}

void TT_Disponibilidade::bancoExit() {
    des_ban->clear();
    const QString code = banco->text().trimmed();
    if (code.isEmpty()) return;
    const auto bank = ledger::findCashBank(code);
    vkd::payables::CodeCheck check;
    if (!bank)
        check.refusal = texts::bancoNaoEncontrado;
    else if (!bank->isOpenToCurrentCompany())
        check.refusal = texts::bancoExclusivo(bank->exclusiveTo.trimmed());
    else
        check.description = bank->name;
    vkd::payables::showCheck(check, banco, des_ban);
}

void TT_Disponibilidade::contaExit() {
    des_con->clear();
    const QString typed = conta->text().trimmed();
    if (typed.isEmpty()) return;
    const QString code = Zeros_Esquerda(typed, 4);
    conta->setText(code);
    const auto account = ledger::findCashAccount(code);
    vkd::payables::CodeCheck check;
    if (!account) {
        check.refusal = texts::contaNaoEncontrada;
    } else {
        family_ = account->family();
        // Only transfers and cheques post on these: a payment on a
        // transfer's side is a deposit or withdrawal the recalculation drops.
        if (vkd::masterdata::pseudo_account::isPseudoAccount(code))
            check.refusal = texts::contaNaoPermiteLancamentos;
        else if (account->synthetic)
            check.refusal = texts::contaNaoAnaliticaDisponibilidade;
        else if (!account->updatesBalance)
            check.refusal = texts::contaNaoAtualizaSaldo;
        else
            check.description = account->name;
    }
    vkd::payables::showCheck(check, conta, des_con);
}

void TT_Disponibilidade::b_fornecClick() {
    if (b_fornec->isEnabled()) vkd::shell::openLookup(kSupplierLookup, u'E', this);
}

void TT_Disponibilidade::BitBtn5Click() {
    if (BitBtn5->isEnabled()) vkd::shell::openLookup(kDocumentLookup, u'E', this);
}

void TT_Disponibilidade::IncluirClick() {
    if (!Incluir->isEnabled() || !loaded_) return;
    const std::pair<bool, std::pair<const QString*, QWidget*>> required[] = {
        {banco->text().trimmed().isEmpty(), {&texts::indiqueBancoPagamento, banco}},
        {conta->text().trimmed().isEmpty(), {&texts::indiqueCodigoConta, conta}},
    };
    for (const auto& [missing, what] : required) {
        if (!missing) continue;
        vkd::ui::showMessage(*what.first);
        vkd::ui::returnFocus(what.second);
        return;
    }
    if (loaded_->value.isZero()) {
        vkd::ui::showWarning(texts::semValor);
        vkd::ui::returnFocus(val);
        return;
    }
    // What is paid is the net value: advances above the value would post a
    // negative withdrawal, money coming in that never came; and a document a
    // bill replaced is paid as that bill.
    if (const ledger::PaymentBar bar = ledger::paymentBar(*loaded_); bar != ledger::PaymentBar::None) {
        vkd::ui::showMessage(ledger::paymentBarText(bar, *loaded_));
        vkd::ui::returnFocus(val);
        return;
    }
    if (!Confirma_Operacao(op_inclusao)) return;

    const ledger::DocumentRow loaded = *loaded_;
    const ledger::DocumentKey key = loaded.key();
    ledger::Movement m;
    m.company = key.company;
    m.date = dateOf(ddig);
    m.bank = banco->text().trimmed();
    m.account = conta->text().trimmed();
    m.document = key.document.trimmed().left(20);
    m.description = desc->text();
    m.supplier = key.supplier;
    m.instalment = key.instalment;
    m.settledDocument = key.document;
    m.cheque = Completa_Espacos(ncheque->text(), 6);
    m.family = family_;
    if (ledger::findMovement(m.key())) {
        vkd::ui::showMessage(texts::jaExisteEmDisponibilidade);
        return;
    }

    const bool written = vkd::payables::writeOrReload(
        [&] {
            vkd::db::Transaction tx;
            ledger::DocumentRows rows;
            ledger::PostingService posting(ledger::PostingOptions::fullRule());
            // The settlement's order: the month state, the instalment, its movement.
            posting.checkDate(m.date);
            // The instalment must still be as loaded (and open): changed, paid
            // or removed by another user meanwhile, nothing is posted. Without
            // the settle flag it stays open, held as it is until the commit.
            const bool asLoaded = settles_ ? rows.markPaid(loaded, {m.date, m.cheque, m.bank, m.account}).rows == 1
                                           : rows.holdsLoaded(loaded);
            if (!asLoaded) vkd::payables::refuseChanged(rows, loaded, texts::naoExisteMaisBaixa);
            // What is paid is the instalment's net value as it is at the payment.
            const ledger::DocumentRow now = *rows.load(key);
            ledger::refuseUnpayable(now);
            m.amount = now.net();
            posting.Lanca_Movimento_Bancario(m);
            tx.commit();
        },
        [this] { ddigExit(this); });
    if (written) LimparClick();
}

void TT_Disponibilidade::ExcluirClick() {
    if (!Excluir->isEnabled() || !loaded_) return;
    if (!Confirma_Operacao(op_exclusao)) return;
    const ledger::DocumentRow row = *loaded_;
    if (paidByChequeOrBordereau(row)) {
        vkd::ui::showMessage(texts::naoBaixadoNaDisponibilidade);
        return;
    }
    vkd::db::Transaction tx;
    const ledger::MovementKey movement = bookedAddress(row);
    if (const auto refusal = notPaidHereBy(row, movement)) throw vkd::payables::WriteRefused(*refusal);
    // The column of the account the movement is on (the chart keeps its
    // side while the movement stands).
    const auto booked = ledger::findMovement(movement);
    // Deleted by its key and the amount loaded, subtracted once; a movement
    // gone (or never made here) refuses the whole reopening.
    ledger::PostingService(ledger::PostingOptions::fullRule())
        .Estorna_Movimento_Bancario(movement, row.net(), booked ? booked->family : family_);
    // The instalment paid on this date rested on the movement just taken
    // back: it is reopened whatever the settle flag says now (changed since
    // the payment, or a settlement that found this movement and posted none).
    if (ledger::DocumentRows().reopen(row.key(), row.paid).rows != 1)
        throw vkd::payables::WriteRefused(texts::parcelaAlteradaReabrir);
    tx.commit();
    LimparClick();
}

void TT_Disponibilidade::LimparClick() {
    Habilita_Botoes(false, false);
    loaded_.reset();
    lockLoaded();
    for (TCurrencyEdit* e : {val, jur, des, mul, vtot}) setMoney(e, Money());
    desc->clear();
    conta->clear();
    des_con->clear();
    banco->clear();
    des_ban->clear();
    ncheque->clear();
    doc_vkd->clear();
    par->setValue(0);
    const bool keepsDate = supplierTyped(forn->text());
    forn->setText(QString());
    des_for->clear();
    if (!keepsDate) ddig->setText(QString());
    if (isVisible()) vkd::ui::returnFocus(keepsDate ? static_cast<QWidget*>(forn) : ddig);
}

void TT_Disponibilidade::todas_as_empresasClick() {
    vkd::payables::switchCompany(todas_as_empresas);
    LimparClick();
}
