/*
 * Carries the fields and steps shared by the cheque forms, from the typed bank code to the data
 * handed to printing. Leaving the bank field loads bank_, leaving the value composes the words,
 * and printedCheque then gathers the fields, bank_ and the company's settings into one structure.
 * BookedChequeForm adds look-ups, the copies panel and the moves between the screen and a Cheque
 * record. Derived forms must create the widgets with the add methods before they wire exits or
 * call the methods that clear and fill.
 */
#include "treasury/ChequeForm.h"

#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/Vkd.h"
#include "treasury/ChequeCopiesPanel.h"
#include "treasury/ChequeDate.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeWords.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace vkd::treasury {

using masterdata::named;

namespace {

const QString kBankLookup = QStringLiteral("T_banco2");
const QString kChequeLookup = QStringLiteral("T_cheque2");

TTextEdit* codeFieldOfWidth(const char* name, int length, int width, QWidget* parent) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(length);
    e->setMaximumWidth(width);
    return e;
}

}  // namespace

void ChequeForm::addBankAndNumberFields(QWidget* parent, int numberWidth) {
    Ecodi = codeFieldOfWidth("Ecodi", 3, 50, parent);
    des_ban = named(masterdata::descriptionPanel(parent, 260), "des_ban");
    ncheque = codeFieldOfWidth("ncheque", 6, numberWidth, parent);
}

QGroupBox* ChequeForm::addBody(const QString& title, int descriptionLength, QWidget* parent) {
    QGroupBox* body = masterdata::group(title, parent);
    valor = named(new TCurrencyEdit(body), "valor");
    valor->setMaximumWidth(130);
    ext1 = named(new QLineEdit(body), "ext1");
    ext2 = named(new QLineEdit(body), "ext2");
    // The words follow from the value through showWords, so the user cannot type here.
    ext1->setEnabled(false);
    ext2->setEnabled(false);
    fav = named(new QLineEdit(body), "fav");
    fav->setMaxLength(50);
    emi = named(new TDataEdit(body), "emi");
    desc = named(new QLineEdit(body), "desc");
    desc->setMaxLength(descriptionLength);
    auto* grid = new QGridLayout(body);
    const std::pair<const char*, QWidget*> lines[] = {
        {"Valor:", valor}, {"Extenso:", ext1}, {"", ext2}, {"Favorecido:", fav}, {"Emissão:", emi}, {"Descrição:", desc}};
    int line = 0;
    for (const auto& [label, w] : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), body), line, 0);
        if (w == valor || w == emi)
            grid->addLayout(masterdata::inRow({w}), line, 1);
        else
            grid->addWidget(w, line, 1);
        ++line;
    }
    return body;
}

// The currency names come from readChequeSetup; until it has found a row they are empty, so it
// belongs before the first value is worded.
void ChequeForm::showWords() {
    const ChequeWords words = chequeWords(valor->Value(), moedaSingular_, moedaPlural_);
    ext1->setText(words.line1);
    ext2->setText(words.line2);
}

void ChequeForm::valueLeft() {
    showWords();
    if (!issueYearTyped(emi->text())) ui::returnFocus(emi);
}

void ChequeForm::clearBody() {
    masterdata::setMoney(valor, Money());
    for (QLineEdit* e : {ext1, ext2, fav, desc}) e->clear();
    emi->setText(QString());
}

void ChequeForm::readChequeSetup() {
    // Reset before the read, so a company without a row does not inherit the port, printer or
    // posting flag of an earlier read.
    porta_ = QStringLiteral("COM1");
    chequePrinter_ = false;
    baixa_ = QStringLiteral("N");
    if (const auto p = readChequeParameters(empresa_atual.str())) {
        moedaSingular_ = p->singular;
        moedaPlural_ = p->plural;
        baixa_ = p->posts;
        chequePrinter_ = p->chequePrinter;
        porta_ = p->port;
        ted_ = p->ted;
    }
}

bool ChequeForm::takeDrawnBank(bool anyCompanysBank) {
    // Dropped before anything is checked, so every refusal leaves the blank DrawnBank and not the
    // previous bank's account. Its layout "0" is one for which chequeFaceLines gives no lines.
    bank_ = DrawnBank{};
    des_ban->clear();
    const QString code = Ecodi->text().trimmed();
    // An empty code is no error: no message and no focus change, so the user can leave the field
    // after a refusal has emptied it.
    if (code.isEmpty()) return false;
    const auto bank = readChequeBank(code);
    // Both branches give a text when the bank is missing, and the dereference of bank further down
    // relies on that. They differ for an exclusive bank, which only drawnBankRefusal looks at.
    const QString refusal = anyCompanysBank ? (bank ? QString() : texts::bancoNaoEncontrado) : drawnBankRefusal(bank);
    if (!refusal.isEmpty()) {
        ui::showWarning(refusal);
        Ecodi->clear();
        ui::returnFocus(Ecodi);
        return false;
    }
    bank_ = *bank;
    des_ban->setText(bank->name);
    return true;
}

// Mixes the code and name on screen with the number, agency and account in bank_, so it is
// consistent only after takeDrawnBank has accepted the code now in Ecodi.
ChequeBank ChequeForm::printedBank() const {
    return {Ecodi->text().trimmed(), des_ban->text(), bank_.number, bank_.agency, bank_.account};
}

// The words are copied from ext1 and ext2, not composed again, so showWords must have run for the
// current value. The grid rows and the destination bank are left empty for the calling form to
// fill.
PrintedCheque ChequeForm::printedCheque(ChequeCaller caller) const {
    PrintedCheque p;
    p.caller = caller;
    p.caption = windowTitle();
    p.face.value = valor->Value();
    p.face.words1 = ext1->text();
    p.face.words2 = ext2->text();
    p.face.payee = fav->text();
    p.face.city = bank_.city;
    p.face.issued = emi->text();
    p.bank = printedBank();
    p.number = ncheque->text();
    p.description = desc->text();
    p.layout = bank_.layout;
    p.chequePrinter = chequePrinter_;
    p.port = porta_;
    return p;
}

// Rows 0 and 1 are taken here; a form that adds its own rows to the returned grid starts at row 2.
QGridLayout* BookedChequeForm::addBankAndNumber(QGroupBox* group, int numberWidth) {
    addBankAndNumberFields(group, numberWidth);
    b_banco = named(masterdata::speedButton(QStringLiteral("Consulta Banco"), group), "b_banco");
    b_cheque = named(masterdata::speedButton(QStringLiteral("Consulta Cheques"), group), "b_cheque");
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Banco:"), group), 0, 0);
    grid->addLayout(masterdata::inRow({Ecodi, b_banco, des_ban}), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cheque:"), group), 1, 0);
    grid->addLayout(masterdata::inRow({ncheque, b_cheque}), 1, 1);
    return grid;
}

// Must run before takeIssuingBank and clearCheque, since both use the button or panel created
// here.
void BookedChequeForm::addCopies(QWidget* parent) {
    copia = formButton(QStringLiteral("&Cópia Cheque"), "copia", parent);
    copia->setEnabled(false);
    onClick(copia, [this] { copiaClick(); });
    copias = new ChequeCopiesPanel(this);
    copias->onPrint = [this](const ChequeCopyRange& range) { printCopies(range); };
}

// Needs the bank, cheque and body fields and both look-up buttons to exist, as it connects them
// directly.
void BookedChequeForm::wireBankAndCheque(QChar bankLetter, QChar chequeLetter, QWidget* afterCheque) {
    onExit(Ecodi, [this] { EcodiExit(); });
    onExit(ncheque, [this] { nchequeExit(); });
    onExit(emi, [this] { emiExit(); });
    // The description is the last field, so the focus goes to the action open at that moment. With
    // both buttons disabled it is not redirected.
    onExit(desc, [this] {
        if (Incluir->isEnabled()) ui::returnFocus(Incluir);
        else if (Excluir->isEnabled()) ui::returnFocus(Excluir);
    });
    const auto bankLookup = [this, bankLetter] { shell::openLookup(kBankLookup, bankLetter, this); };
    const auto chequeLookup = [this, chequeLetter] {
        // The field ncheque shares this lambda with the button. Disabling the button stops its own
        // clicks but not a look-up opened from the field, hence the test.
        if (b_cheque->isEnabled()) shell::openLookup(kChequeLookup, chequeLetter, this);
    };
    setLookup(Ecodi, bankLookup);
    setLookup(ncheque, chequeLookup);
    setLookupButton(b_banco, bankLookup);
    setLookupButton(b_cheque, chequeLookup);
    shell::LookupCallers::registerCaller(kBankLookup, bankLetter, Ecodi, [this] { EcodiExit(); }, ncheque);
    // Setting the text from code is not leaving the field, so nchequeExit is called by hand to
    // treat the chosen number like a typed one.
    shell::LookupCallers::registerAnswer(kChequeLookup, chequeLetter, ncheque,
                                         shell::CallerAnswer{[this](const shell::LookupChoice& c) {
                                                                 ncheque->setText(c.text(QStringLiteral("C_NU")));
                                                                 nchequeExit();
                                                                 return true;
                                                             },
                                                             [afterCheque] { return afterCheque; }});
}

void BookedChequeForm::emiExit() { checkIssueDateField(emi); }

void BookedChequeForm::copiaClick() {
    if (copia->isEnabled()) copias->open();
}

bool BookedChequeForm::takeIssuingBank() {
    // Both are switched off before the check, so they stay off on every refusal and also while its
    // message is on screen.
    b_cheque->setEnabled(false);
    copia->setEnabled(false);
    if (!takeDrawnBank(false)) return false;
    b_cheque->setEnabled(true);
    copia->setEnabled(true);
    return true;
}

// The bank code is trimmed as takeDrawnBank trims it for its search; the cheque number is taken
// exactly as it stands in the field.
Cheque BookedChequeForm::typedCheque() const {
    Cheque c;
    c.company = empresa_atual.str();
    c.bank = Ecodi->text().trimmed();
    c.number = ncheque->text();
    c.value = valor->Value();
    c.payee = fav->text();
    c.issued = dateOf(emi);
    c.description = desc->text();
    return c;
}

// Leaves ext1 and ext2 alone, so the caller runs showWords to match them to the new value, and
// does not set loaded_. An invalid issue date shows as an empty field.
void BookedChequeForm::showCheque(const Cheque& cheque) {
    masterdata::setMoney(valor, cheque.value);
    fav->setText(cheque.payee);
    emi->setText(cheque.issued.toString(QStringLiteral("dd/MM/yyyy")));
    desc->setText(cheque.description);
}

// The bank, bank_ and the cheque number survive, so another cheque of the same bank can follow
// without typing the bank again.
void BookedChequeForm::clearCheque() {
    copias->close();
    b_cheque->setEnabled(!Ecodi->text().trimmed().isEmpty());
    clearBody();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
}

void BookedChequeForm::printCopies(const ChequeCopyRange& range) {
    const QString code = Ecodi->text().trimmed();
    printChequeCopies(chequesForCopies(empresa_atual.str(), code, range), printedBank(), windowTitle());
    // Closing comes before the focus move: the open panel keeps the form's other controls
    // disabled, and a disabled ncheque cannot take the focus.
    copias->close();
    ui::returnFocus(ncheque);
}

}  // namespace vkd::treasury
