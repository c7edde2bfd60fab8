#pragma once

#include "shell/EntryForm.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeCopiesPanel.h"
#include "treasury/ChequeSetup.h"

#include <optional>

class QGridLayout;

namespace vkd::treasury {

enum class ChequeCaller;
struct PrintedCheque;

// The frame of the cheque forms (payment, transfer, one-off): the drawn bank
// Ecodi with its name in des_ban, the cheque number ncheque, the cheque's
// body (value, the amount in words in two lines, payee, issue date and
// description), and what they read of the company's parameters to compose
// and print a cheque.
class ChequeForm : public shell::EntryForm {
    Q_OBJECT
public:
    TTextEdit* Ecodi = nullptr;
    QLabel* des_ban = nullptr;
    TTextEdit* ncheque = nullptr;
    TCurrencyEdit* valor = nullptr;
    QLineEdit* ext1 = nullptr;
    QLineEdit* ext2 = nullptr;
    QLineEdit* fav = nullptr;
    TDataEdit* emi = nullptr;
    QLineEdit* desc = nullptr;

protected:
    using shell::EntryForm::EntryForm;

    // Ecodi, des_ban and ncheque in `parent`; ncheque `numberWidth` wide.
    void addBankAndNumberFields(QWidget* parent, int numberWidth);
    // The body's group, valor to desc; the words are shown, not typed, and
    // the description takes `descriptionLength`.
    QGroupBox* addBody(const QString& title, int descriptionLength, QWidget* parent);
    // ext1 and ext2 from the value.
    void showWords();
    // The exit of the value: the words, then the date when its year is not
    // typed.
    void valueLeft();
    // Value 0 and every other field of the body emptied.
    void clearBody();

    // The company's CTBPARA2 row; without one the printer, its port and the
    // posting go back to none, "COM1" and "N", the rest stays as it was.
    void readChequeSetup();
    // The drawn bank's exit: the registry company's bank typed in Ecodi
    // becomes bank_, its name des_ban. One not found (or, unless
    // `anyCompanysBank`, exclusive to another company) is refused: told,
    // Ecodi emptied and focused. False when no bank was taken.
    bool takeDrawnBank(bool anyCompanysBank);
    // The bank as the cheque's print and the copies show it.
    ChequeBank printedBank() const;
    // The cheque on the form as the print routine takes it (ChequePrint.h).
    PrintedCheque printedCheque(ChequeCaller caller) const;

    DrawnBank bank_;  // the drawn bank's cheque data
    QString moedaSingular_;
    QString moedaPlural_;
    QString baixa_ = QStringLiteral("N");  // BAIXA2
    QString ted_ = QStringLiteral("N");    // C_TED
    QString porta_ = QStringLiteral("COM1");
    bool chequePrinter_ = false;  // C_NOR "B"
};

// The cheque forms whose cheques the cheque book records (payment and
// transfer): the bank and cheque look-ups (b_banco, b_cheque), the cheque
// loaded by its number and cancelled by "&Cancelamento", the issue date's
// check, and the copies of the bank's cheques ("&Cópia Cheque", copias).
class BookedChequeForm : public ChequeForm {
    Q_OBJECT
public:
    QToolButton* b_banco = nullptr;
    QToolButton* b_cheque = nullptr;
    QPushButton* copia = nullptr;  // "&Cópia Cheque"
    ChequeCopiesPanel* copias = nullptr;

    virtual void EcodiExit() = 0;
    virtual void nchequeExit() = 0;
    void emiExit();
    void copiaClick();

protected:
    using ChequeForm::ChequeForm;

    // In `group`, rows "Banco:" (Ecodi, b_banco, des_ban) and "Cheque:"
    // (ncheque, b_cheque) of the grid returned.
    QGridLayout* addBankAndNumber(QGroupBox* group, int numberWidth);
    // copia in `parent`, disabled until a bank is taken, and the copies
    // panel over the form.
    void addCopies(QWidget* parent);
    // The exits of Ecodi, ncheque, emi and desc (on to Incluir, else
    // Excluir); the bank look-up under `bankLetter`, its answer then on to
    // ncheque; the cheque look-up, while b_cheque is enabled, under
    // `chequeLetter`, its answer then on to `afterCheque`.
    void wireBankAndCheque(QChar bankLetter, QChar chequeLetter, QWidget* afterCheque);

    // takeDrawnBank, b_cheque and copia enabled only for a bank taken.
    bool takeIssuingBank();
    // The cheque as typed: company, bank, number, value, payee, issue date
    // and description.
    Cheque typedCheque() const;
    // A recorded cheque's value, payee, issue date and description.
    void showCheque(const Cheque& cheque);
    // The copies panel closed, the body emptied, nothing loaded, neither
    // button enabled; b_cheque as the bank field says.
    void clearCheque();

    std::optional<Cheque> loaded_;

private:
    void printCopies(const ChequeCopyRange& range);
};

}  // namespace vkd::treasury
