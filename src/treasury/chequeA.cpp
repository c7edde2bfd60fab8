#include "treasury/chequeA.h"

#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "treasury/ChequeBodyPrint.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using vkd::masterdata::named;
using namespace vkd::treasury;

namespace {

}  // namespace

TT_chequeA::TT_chequeA(QWidget* parent) : vkd::ui::Form(parent), bank_() {
    setObjectName(QStringLiteral("T_chequeA"));
    setWindowTitle(texts::tituloChequeA);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);
    trabalho = named(new QWidget(this), "trabalho");

    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação"), trabalho);
    Ecodi = named(new TTextEdit(ident), "Ecodi");
    Ecodi->setMaxLength(3);
    Ecodi->setMaximumWidth(50);
    des_ban = named(vkd::masterdata::descriptionPanel(ident, 260), "des_ban");
    lay = named(vkd::masterdata::descriptionPanel(ident, 40), "lay");
    ncheque = named(new TTextEdit(ident), "ncheque");
    ncheque->setMaxLength(6);
    ncheque->setMaximumWidth(80);
    auto* identGrid = new QGridLayout(ident);
    identGrid->addWidget(new QLabel(QStringLiteral("Banco:"), ident), 0, 0);
    identGrid->addLayout(vkd::masterdata::inRow({Ecodi, des_ban, lay}), 0, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Cheque:"), ident), 1, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ncheque}), 1, 1);

    ChequeBodyFields fields;
    QGroupBox* chequeGroup = fields.build(QStringLiteral(" Cheque "), 80, trabalho);
    valor = fields.valor;
    ext1 = fields.ext1;
    ext2 = fields.ext2;
    fav = fields.fav;
    emi = fields.emi;
    desc = fields.desc;

    Incluir = formButton(QStringLiteral("&Imprimir Cheque"), "Incluir", trabalho);
    Limpar = formButton(QStringLiteral("&Limpar"), "Limpar", trabalho);
    Sair = formButton(QStringLiteral("&Sair"), "Sair", trabalho);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Incluir, Limpar, Sair}) buttons->addWidget(b);

    auto* work = new QVBoxLayout(trabalho);
    work->setContentsMargins(0, 0, 0, 0);
    work->addWidget(ident);
    work->addWidget(chequeGroup);
    work->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(trabalho);

    QWidget* order[] = {Ecodi, ncheque, valor, fav, emi, desc, Incluir, Limpar, Sair};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(Ecodi, [this] { EcodiExit(); });
    onExit(valor, [this] { valorExit(); });
    onExit(desc, [this] { vkd::ui::returnFocus(Incluir); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] {
        if (switchToChosenCompany(todas_as_empresas)) LimparClick();
    });
    vkd::shell::onCompanySwitched(this, [this] {
        fillCompanyList(todas_as_empresas);
        readParameters();
        LimparClick();
    });
    LimparClick();
}

ChequeBodyFields TT_chequeA::body() const { return {valor, ext1, ext2, fav, emi, desc}; }

void TT_chequeA::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

void TT_chequeA::readParameters() {
    porta_ = QStringLiteral("COM1");
    chequePrinter_ = false;
    if (const auto p = readChequeParameters(empresa_atual.str())) {
        moedaSingular_ = p->singular;
        moedaPlural_ = p->plural;
        chequePrinter_ = p->chequePrinter;
        porta_ = p->port;
    }
}

void TT_chequeA::FormActivate() {
    fillCompanyList(todas_as_empresas);
    readParameters();
    if (!newShowing_) return;
    newShowing_ = false;
    vkd::ui::returnFocus(Ecodi);
}

void TT_chequeA::EcodiExit() {
    bank_ = DrawnBank{};
    lay->clear();
    des_ban->clear();
    const QString code = Ecodi->text().trimmed();
    if (code.isEmpty()) return;
    const auto bank = readChequeBank(code);
    if (!bank) {
        vkd::ui::showWarning(texts::bancoNaoEncontrado);
        Ecodi->clear();
        vkd::ui::returnFocus(Ecodi);
        return;
    }
    bank_ = *bank;
    des_ban->setText(bank->name);
    lay->setText(bank->number);
}

void TT_chequeA::valorExit() { body().valueLeft(moedaSingular_, moedaPlural_); }

bool TT_chequeA::Consiste_Cheque() {
    // Every failure is told; the user is put at the first.
    QWidget* first = nullptr;
    const auto refuse = [&first](const QString& text, QWidget* field) {
        vkd::ui::showMessage(text);
        if (!first) first = field;
    };
    if (Ecodi->text().trimmed().isEmpty()) refuse(texts::informeCodigoBanco, Ecodi);
    if (ncheque->text().trimmed().isEmpty()) refuse(texts::informeNumeroCheque, ncheque);
    if (valor->Value().isZero())
        refuse(texts::informeValorCheque, valor);
    else if (!dateOf(emi).isValid())
        refuse(texts::informeDataCheque, emi);
    if (first) vkd::ui::returnFocus(first);
    return !first;
}

void TT_chequeA::IncluirClick() {
    if (!Consiste_Cheque()) return;
    if (!Confirma_Operacao(op_inclusao)) return;
    Imprime_Cheque();
    LimparClick();
}

void TT_chequeA::LimparClick() {
    trabalho->setEnabled(true);
    body().clear();
    if (isVisible()) vkd::ui::returnFocus(ncheque);
}

void TT_chequeA::SairClick() { close(); }

void TT_chequeA::Imprime_Cheque() {
    ChequeBodyPrint p;
    p.caller = u'C';
    p.title = windowTitle();
    p.chequePrinter = chequePrinter_;
    p.port = porta_;
    p.bankCode = Ecodi->text().trimmed();
    p.bank = bank_;
    p.number = ncheque->text();
    p.value = valor->Value();
    p.words = {ext1->text(), ext2->text()};
    p.issued = emi->text();
    p.holder = fav->text();
    p.description = desc->text();
    printChequeBody(p, this);
}

void TT_chequeA::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
