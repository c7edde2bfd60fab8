#pragma once

#include "platform/ui/Form.h"
#include "treasury/ChequeBody.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeCopiesPanel.h"
#include "treasury/ChequeSetup.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Cheque Transferência": a cheque of the current company drawn
// on one bank of the group to be deposited in another, recorded with the
// transfer it makes (treasury/TransferCheque.h). Either the cheque is
// printed or, when the company asks for it (C_TED "S"), a letter asking the
// bank for a TED (Tqr_ted). Whole run, modeless. Look-up letters: banks "M"
// (drawn) and "N" (destination), cheques "B".
class TT_chequeT : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_chequeT(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    QWidget* trabalho;  // everything but the letter panel
    TTextEdit* Ecodi;
    QToolButton* b_banco;
    QLabel* des_ban;
    TTextEdit* ncheque;
    QToolButton* b_cheque;
    QLineEdit* emp1;
    vkd::ui::MaskedEdit* cnpj1;
    TTextEdit* bancoT;
    QToolButton* SpeedButton1;
    QLabel* des_bancoT;
    QLineEdit* emp2;
    vkd::ui::MaskedEdit* cnpj2;
    TCurrencyEdit* valor;
    QLineEdit* ext1;
    QLineEdit* ext2;
    QLineEdit* fav;
    TDataEdit* emi;
    QLineEdit* desc;
    QPushButton* Incluir;
    QPushButton* Excluir;  // "&Cancelamento"
    QPushButton* Limpar;
    QPushButton* Sair;
    QPushButton* copia;  // "&Cópia Cheque"
    vkd::treasury::ChequeCopiesPanel* copias;
    QGroupBox* tela3;  // "IMPRESSÃO DE CARTA AO BANCO"
    TIntEdit* vias;
    QPushButton* BitBtn1;  // "&Imprimir"
    QPushButton* BitBtn4;  // "&Cancelar"

    void FormActivate() override;
    void EcodiExit();
    void bancoTExit();
    void nchequeExit();
    void valorExit();
    void emiExit();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick();
    void SairClick();
    void BitBtn1Click();
    void BitBtn4Click();
    void copiaClick();
    // Prints the cheque on the form.
    void Imprime_Cheque();

    // What the form read (tests).
    bool posts() const { return baixa_ == QLatin1String("S"); }
    bool printsLetter() const { return ted_ == QLatin1String("S"); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    vkd::treasury::ChequeBodyFields body() const;
    void readParameters();
    void showLetterPanel();
    void printCopies(const vkd::treasury::ChequeCopyRange& range);
    // The words of the value in ext1 and ext2.
    void showWords();
    // The checks before the issue; false (message shown, field focused)
    // at the first that fails.
    bool Consiste_Cheque();

    std::optional<vkd::treasury::Cheque> loaded_;
    vkd::treasury::DrawnBank bank_;         // the drawn bank's cheque data
    vkd::treasury::DrawnBank destination_;  // the destination's agency and account
    QString moedaSingular_;
    QString moedaPlural_;
    QString baixa_ = QStringLiteral("N");
    QString ted_ = QStringLiteral("N");
    QString porta_ = QStringLiteral("COM1");
    bool chequePrinter_ = false;
    vkd::treasury::CompanyPlace company_;
    bool newShowing_ = true;
};
