/*
 * Collects the bank, number, amount and text of a cheque and sends them to the printer. Activation
 * reads the company's cheque setup, and leaving the bank field loads the drawn bank that the rest
 * of the form relies on. The Incluir button then checks the fields, asks for confirmation, prints
 * and clears, in that order, because printing reads the form's fields.
 */
#include "treasury/chequeA.h"

#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using namespace vkd::treasury;

TT_chequeA::TT_chequeA(QWidget* parent) : ChequeForm(parent) {
    setObjectName(QStringLiteral("T_chequeA"));
    setWindowTitle(texts::tituloChequeA);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    addCompanyList(this);
    trabalho = named(new QWidget(this), "trabalho");

    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação"), trabalho);
    addBankAndNumberFields(ident, 80);
    lay = named(vkd::masterdata::descriptionPanel(ident, 40), "lay");
    auto* identGrid = new QGridLayout(ident);
    identGrid->addWidget(new QLabel(QStringLiteral("Banco:"), ident), 0, 0);
    identGrid->addLayout(vkd::masterdata::inRow({Ecodi, des_ban, lay}), 0, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("Cheque:"), ident), 1, 0);
    identGrid->addLayout(vkd::masterdata::inRow({ncheque}), 1, 1);

    QGroupBox* chequeGroup = addBody(QStringLiteral(" Cheque "), 80, trabalho);
    QHBoxLayout* buttons = addButtons(trabalho, QStringLiteral("&Imprimir Cheque"), QString());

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
    // The form is not visible yet, so this first clearing leaves the keyboard focus alone.
    LimparClick();
}

// The company list and the cheque setup are read again on each activation, but the focus goes to
// the bank only when beginsShowing() reports a new showing.
void TT_chequeA::FormActivate() {
    fillCompanyList(todas_as_empresas);
    readChequeSetup();
    if (beginsShowing()) vkd::ui::returnFocus(Ecodi);
}

// The number panel is emptied first, so a bank that takeDrawnBank turns down does not leave the
// previous bank's number on show.
void TT_chequeA::EcodiExit() {
    lay->clear();
    // A one-off cheque may be drawn on a bank exclusive to another company.
    if (takeDrawnBank(true)) lay->setText(bank_.number);
}

void TT_chequeA::valorExit() { valueLeft(); }

bool TT_chequeA::Consiste_Cheque() {
    // Every failure is told; the user is put at the first.
    QWidget* first = nullptr;
    // Shows each message but remembers only the earliest field: with the bank and the number both
    // empty, two messages appear and the focus ends on Ecodi.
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

// A failed check or a declined question returns with the fields as typed, so the user can correct
// them and try again.
void TT_chequeA::IncluirClick() {
    if (!Consiste_Cheque()) return;
    if (!Confirma_Operacao(op_inclusao)) return;
    Imprime_Cheque();
    LimparClick();
}

void TT_chequeA::LimparClick() {
    trabalho->setEnabled(true);
    clearBody();
    if (isVisible()) vkd::ui::returnFocus(ncheque);
}

// The namespace has to be written out: inside the class the plain name finds this method, which
// takes no arguments.
void TT_chequeA::Imprime_Cheque() { vkd::treasury::Imprime_Cheque(printedCheque(ChequeCaller::OneOff), this); }
