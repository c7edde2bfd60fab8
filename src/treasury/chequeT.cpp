/*
 * Issues, reprints and cancels cheques that carry money from one bank to another. Leaving the bank
 * fields loads the drawn and destination banks; leaving the number field looks the cheque up and
 * decides whether Incluir or Excluir is available. Issue and cancellation go through
 * TransferCheques, then either the cheque is printed or the letter panel takes over. While that
 * panel is open the main fields are disabled but keep their contents, because the letter is built
 * from them; both of its buttons end by clearing the form.
 */
#include "treasury/chequeT.h"

#include "masterdata/Widgets.h"
#include "platform/report/Layout.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"
#include "treasury/TransferCheque.h"
#include "treasury/TreasuryTexts.h"
#include "treasury/uqr_ted.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::shell::LookupCallers;
using namespace vkd::treasury;

namespace {

const QString kBankLookup = QStringLiteral("T_banco2");
const QString kCnpjMask = QStringLiteral("99.999.999/9999-99;1; ");
const QString kSupplierText = QStringLiteral(" -    ");

QLineEdit* textField(const char* name, int length, QWidget* parent) {
    auto* e = named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

vkd::ui::MaskedEdit* cnpjField(const char* name, QWidget* parent) {
    auto* e = named(new vkd::ui::MaskedEdit(kCnpjMask, parent), name);
    // Wide enough for the whole formatted number in the form's own font.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("99.999.999/9999-99")) + 24);
    return e;
}

}  // namespace

TT_chequeT::TT_chequeT(QWidget* parent) : BookedChequeForm(parent) {
    setObjectName(QStringLiteral("T_chequeT"));
    setWindowTitle(texts::tituloChequeT);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    addCompanyList(this);
    trabalho = named(new QWidget(this), "trabalho");

    QGroupBox* ident = vkd::masterdata::group(QStringLiteral(" Identificação"), trabalho);
    QGridLayout* identGrid = addBankAndNumber(ident, 92);
    emp1 = textField("emp1", 80, ident);
    cnpj1 = cnpjField("cnpj1", ident);
    identGrid->addWidget(new QLabel(QStringLiteral("Empresa:"), ident), 2, 0);
    identGrid->addWidget(emp1, 2, 1);
    identGrid->addWidget(new QLabel(QStringLiteral("CNPJ:"), ident), 3, 0);
    identGrid->addLayout(vkd::masterdata::inRow({cnpj1}), 3, 1);

    QGroupBox* destino = vkd::masterdata::group(QStringLiteral(" Destino "), trabalho);
    bancoT = named(new TTextEdit(destino), "bancoT");
    bancoT->setMaxLength(3);
    bancoT->setMaximumWidth(50);
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), destino), "SpeedButton1");
    des_bancoT = named(vkd::masterdata::descriptionPanel(destino, 260), "des_bancoT");
    emp2 = textField("emp2", 80, destino);
    cnpj2 = cnpjField("cnpj2", destino);
    auto* destGrid = new QGridLayout(destino);
    destGrid->addWidget(new QLabel(QStringLiteral("Banco:"), destino), 0, 0);
    destGrid->addLayout(vkd::masterdata::inRow({bancoT, SpeedButton1, des_bancoT}), 0, 1);
    destGrid->addWidget(new QLabel(QStringLiteral("Empresa:"), destino), 1, 0);
    destGrid->addWidget(emp2, 1, 1);
    destGrid->addWidget(new QLabel(QStringLiteral("CNPJ:"), destino), 2, 0);
    destGrid->addLayout(vkd::masterdata::inRow({cnpj2}), 2, 1);

    QGroupBox* chequeGroup = addBody(QStringLiteral(" Cheque "), 80, trabalho);

    QHBoxLayout* buttons = addButtons(trabalho, QStringLiteral("&Incluir"), QStringLiteral("&Cancelamento"));
    addCopies(trabalho);
    buttons->addWidget(copia);

    auto* work = new QVBoxLayout(trabalho);
    work->setContentsMargins(0, 0, 0, 0);
    work->addWidget(ident);
    work->addWidget(destino);
    work->addWidget(chequeGroup);
    work->addLayout(buttons);

    // The letter panel is a child of the form and not of trabalho: showLetterPanel disables
    // trabalho, and in Qt that disables its children too.
    tela3 = named(vkd::masterdata::group(texts::tituloCartaBanco, this), "tela3");
    vias = named(new TIntEdit(tela3), "vias");
    vias->setMaxLength(1);
    vias->setMaximumWidth(40);
    // One copy is the starting value. LimparClick does not reset it, so a count typed for one
    // letter is still there for the next.
    vias->setValue(1);
    BitBtn1 = formButton(QStringLiteral("&Imprimir"), "BitBtn1", tela3);
    BitBtn4 = formButton(QStringLiteral("&Cancelar"), "BitBtn4", tela3);
    auto* letter = new QHBoxLayout(tela3);
    letter->addWidget(new QLabel(QStringLiteral("Número de Vias:"), tela3));
    letter->addWidget(vias);
    letter->addStretch(1);
    letter->addWidget(BitBtn1);
    letter->addWidget(BitBtn4);
    tela3->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(trabalho);
    layout->addWidget(tela3);

    // The list needs every widget to exist already, including copia and the letter panel's own, so
    // it stays after all the creation code. The loop links each entry to the one before it.
    QWidget* order[] = {Ecodi, ncheque, emp1,    cnpj1,   bancoT, emp2, cnpj2,   valor, fav,
                        emi,   desc,    Incluir, Excluir, Limpar, Sair, copia, vias, BitBtn1, BitBtn4};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    wireBankAndCheque(u'M', u'B', bancoT);
    onExit(bancoT, [this] { bancoTExit(); });
    onExit(valor, [this] { valorExit(); });
    const auto destinationLookup = [this] { vkd::shell::openLookup(kBankLookup, u'N', this); };
    setLookup(bancoT, destinationLookup);
    setLookupButton(SpeedButton1, destinationLookup);
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn4, [this] { BitBtn4Click(); });
    // The look-up name and the letter N must match those destinationLookup opens with. The
    // callback is bancoTExit, so a bank picked from the list meets the same checks as a typed one.
    LookupCallers::registerCaller(kBankLookup, u'N', bancoT, [this] { bancoTExit(); }, emp2);
    LimparClick();
}

// Runs on activation and again through readCompany. company_ supplies the CNPJ for both sides and
// the city of the letter, so it has to follow empresa_atual.
void TT_chequeT::readParameters() {
    readChequeSetup();
    company_ = readCompanyPlace(empresa_atual.str());
}

void TT_chequeT::FormActivate() {
    fillCompanyList(todas_as_empresas);
    readParameters();
    if (beginsShowing()) vkd::ui::returnFocus(Ecodi);
}

// Company and CNPJ are emptied before the bank is tried, so a refused bank leaves none behind. An
// accepted bank fills them with the current company's data, replacing whatever the user had typed
// there.
void TT_chequeT::EcodiExit() {
    emp1->clear();
    cnpj1->clear();
    if (!takeIssuingBank()) return;
    emp1->setText(nome_empresa.str().trimmed());
    cnpj1->setText(company_.cnpj);
}

void TT_chequeT::bancoTExit() {
    // Reset before any check, so that each early return below leaves no agency or account of the
    // earlier bank for the letter to print.
    destination_ = DrawnBank{};
    emp2->clear();
    cnpj2->clear();
    des_bancoT->clear();
    const QString code = bancoT->text().trimmed();
    if (code.isEmpty()) return;
    if (code == Ecodi->text().trimmed()) {
        vkd::ui::showMessage(texts::bancoOrigemIgualDestino);
        bancoT->clear();
        vkd::ui::returnFocus(bancoT);
        return;
    }
    const auto bank = readChequeBank(code);
    if (!bank) {
        vkd::ui::showWarning(texts::bancoDestinoNaoEncontrado);
        bancoT->clear();
        vkd::ui::returnFocus(bancoT);
        return;
    }
    destination_ = *bank;
    des_bancoT->setText(bank->name);
    // Both sides start as the current company. These are only proposals: the fields can be edited,
    // and the letter prints what they hold.
    emp2->setText(nome_empresa.str().trimmed());
    cnpj2->setText(company_.cnpj);
}

// Sorts the number into three cases: unknown, which enables Incluir; a live transfer cheque, which
// is shown and enables Excluir; and anything else, which enables neither. Both buttons and loaded_
// are reset first so that each early return means "nothing allowed".
void TT_chequeT::nchequeExit() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
    const QString bank = Ecodi->text().trimmed();
    const QString typed = ncheque->text().trimmed();
    if (bank.isEmpty() || typed.isEmpty()) return;
    // The rewritten number goes back into the field, and the look-up below uses that form rather
    // than the text as typed.
    ncheque->setText(Zeros_Esquerda(typed, 6));
    const auto cheque = ChequeBook().load(empresa_atual.str(), bank, ncheque->text());
    if (!cheque) {
        Incluir->setEnabled(true);
        return;
    }
    // Both buttons stay disabled, so a cancelled number can be neither issued again nor cancelled
    // twice from here.
    if (cheque->isCancelled()) {
        vkd::ui::showMessage(texts::chequeCancelado);
        return;
    }
    // The destination bank is read back out of the document text that IncluirClick wrote with
    // transferChequeDocument. A cheque whose text yields none was not made as a transfer and is
    // refused.
    const auto destination = transferChequeDestination(cheque->documentText);
    if (!destination) {
        vkd::ui::showMessage(texts::naoChequeTransferencia);
        return;
    }
    // Kept only after the checks above have passed, since ExcluirClick cancels whatever is held
    // here.
    loaded_ = cheque;
    showCheque(*cheque);
    bancoT->setText(*destination);
    // The letter prints the destination as it is registered now.
    if (const auto bankT = readChequeBank(*destination)) {
        destination_ = *bankT;
        des_bancoT->setText(bankT->name);
        emp2->setText(nome_empresa.str().trimmed());
        cnpj2->setText(company_.cnpj);
    }
    Excluir->setEnabled(true);
    showWords();
    // Leaving the number of a recorded cheque prints it again, or opens the letter panel, without
    // any booking.
    if (printsLetter())
        showLetterPanel();
    else
        Imprime_Cheque();
}

void TT_chequeT::valorExit() { valueLeft(); }

bool TT_chequeT::Consiste_Cheque() {
    // Returning false lets each check show its message, move the focus and stop in a single return
    // statement.
    const auto refuse = [](const QString& text, QWidget* field) {
        vkd::ui::showMessage(text);
        vkd::ui::returnFocus(field);
        return false;
    };
    if (Ecodi->text().trimmed().isEmpty()) return refuse(texts::informeCodigoBanco, Ecodi);
    if (ncheque->text().trimmed().isEmpty()) return refuse(texts::informeNumeroCheque, ncheque);
    if (bancoT->text().trimmed().isEmpty()) return refuse(texts::informeBancoDestino, bancoT);
    // The drawn bank may have changed since the destination was left.
    if (bancoT->text().trimmed() == Ecodi->text().trimmed()) {
        bancoT->clear();
        des_bancoT->clear();
        return refuse(texts::bancoOrigemIgualDestino, bancoT);
    }
    if (valor->Value().isZero()) return refuse(texts::informeValorCheque, valor);
    if (!dateOf(emi).isValid()) return refuse(texts::informeDataCheque, emi);
    return true;
}

void TT_chequeT::IncluirClick() {
    // nchequeExit enables Incluir when it finds no cheque with the number, so testing the button
    // here also covers calls that do not come from a click.
    if (!Incluir->isEnabled() || !Consiste_Cheque()) return;
    Cheque c = typedCheque();
    c.supplierText = kSupplierText;
    // The destination is stored inside the document text; nchequeExit and ExcluirClick later
    // recover it from there, so the two conversions must stay in step.
    c.documentText = transferChequeDocument(bancoT->text());
    // The search for an existing transfer with this company, date and number is made only when
    // posts() is true; otherwise the question follows directly.
    TransferCheques cheques;
    // Said before the question: the transfer's key would refuse it.
    if (posts() && cheques.transferNamed(c.company, c.issued, c.number)) {
        vkd::ui::showMessage(texts::transferenciaJaExiste(c.number, emi->text()));
        vkd::ui::returnFocus(ncheque);
        return;
    }
    if (!Confirma_Operacao(op_inclusao)) return;
    // Recording comes before printing: if issue throws, nothing is printed and the fields keep
    // what was typed.
    cheques.issue(c, bancoT->text(), posts());
    // Disabled at once so the same number cannot be issued again from this form, which matters
    // most when the letter panel opens and the form is not cleared.
    Incluir->setEnabled(false);
    if (printsLetter()) {
        // The form is left filled, because BitBtn1Click builds the letter from its fields.
        showLetterPanel();
        return;
    }
    Imprime_Cheque();
    proposeNextChequeNumber(ncheque, c.number);
    LimparClick();
}

// Cancels the cheque as it was loaded, not as the fields now read, so edits made after loading
// have no effect. Declining the question clears the form as well.
void TT_chequeT::ExcluirClick() {
    if (!Excluir->isEnabled() || !loaded_) return;
    // A cheque kept by nchequeExit has already yielded a destination from this text, so the empty
    // fallback is not expected to be used for it.
    if (Confirma_Operacao(op_exclusao))
        TransferCheques().cancel(*loaded_, transferChequeDestination(loaded_->documentText).value_or(QString()));
    ncheque->clear();
    LimparClick();
}

void TT_chequeT::showLetterPanel() {
    trabalho->setEnabled(false);
    tela3->show();
    vkd::ui::returnFocus(vias);
}

// Names and CNPJs come from the fields, with the user's edits, while agency and account come from
// bank_ and destination_, which have no field of their own here.
void TT_chequeT::BitBtn1Click() {
    TedLetter letter;
    // MenuPrinc can be null; the letter then keeps its default logo.
    if (MenuPrinc) letter.logo = MenuPrinc->logomarca;
    letter.city = company_.city;
    letter.issued = dateOf(emi);
    letter.from = {des_ban->text(), bank_.agency, bank_.account, vkd::masterdata::typedText(cnpj1), emp1->text()};
    letter.to = {des_bancoT->text(), destination_.agency, destination_.account, vkd::masterdata::typedText(cnpj2),
                 emp2->text()};
    letter.value = valor->Value();
    // The words are derived from the same amount as the figures, so the two cannot disagree on the
    // letter.
    letter.words = Valor_Extenso(Arredonda_Valor(letter.value.toPlainString()), moedaSingular_, moedaPlural_);
    letter.companyName = nome_empresa.str();
    Tqr_ted qr_ted;
    qr_ted.fill(letter, vias->Value());
    vkd::report::showPreview(vkd::report::layout(qr_ted.Relat), vkd::report::PreviewMode::Modal, this);
    // Last, because it empties the fields and the destination the letter was filled from.
    LimparClick();
}

// Gives up the letter only: a cheque issued before the panel opened stays recorded.
void TT_chequeT::BitBtn4Click() { LimparClick(); }

// Returns the form to its starting state from either mode, so it re-enables trabalho and hides the
// letter panel whether or not the panel was open. destination_ is reset with the fields that show
// it. The constructor calls this too, before the form is visible, and then the focus is not moved.
void TT_chequeT::LimparClick() {
    clearCheque();
    trabalho->setEnabled(true);
    tela3->hide();
    for (QLineEdit* e : {emp1, emp2}) e->clear();
    cnpj1->clear();
    cnpj2->clear();
    bancoT->clear();
    des_bancoT->clear();
    destination_ = DrawnBank{};
    if (isVisible()) vkd::ui::returnFocus(Ecodi);
}

// printedCheque is given only the caller kind, so the destination's code and name are added here
// from the form before printing. This must run before LimparClick, which empties both.
void TT_chequeT::Imprime_Cheque() {
    PrintedCheque p = printedCheque(ChequeCaller::Transfer);
    p.destinationCode = bancoT->text().trimmed();
    p.destinationName = des_bancoT->text();
    vkd::treasury::Imprime_Cheque(p, this);
}
