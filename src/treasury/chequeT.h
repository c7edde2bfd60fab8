#pragma once

#include "treasury/ChequeForm.h"

// "Cadastro de Cheque Transferência": a cheque of the current company drawn
// on one bank of the group to be deposited in another, recorded with the
// transfer it makes (treasury/TransferCheque.h). Either the cheque is
// printed or, when the company asks for it (C_TED "S"), a letter asking the
// bank for a TED (Tqr_ted). Whole run, modeless. Look-up letters: banks "M"
// (drawn) and "N" (destination), cheques "B".
class TT_chequeT : public vkd::treasury::BookedChequeForm {
    Q_OBJECT
public:
    explicit TT_chequeT(QWidget* parent = nullptr);

    QWidget* trabalho;  // everything but the letter panel
    QLineEdit* emp1;
    vkd::ui::MaskedEdit* cnpj1;
    TTextEdit* bancoT;
    QToolButton* SpeedButton1;
    QLabel* des_bancoT;
    QLineEdit* emp2;
    vkd::ui::MaskedEdit* cnpj2;
    QGroupBox* tela3;  // "IMPRESSÃO DE CARTA AO BANCO"
    TIntEdit* vias;
    QPushButton* BitBtn1;  // "&Imprimir"
    QPushButton* BitBtn4;  // "&Cancelar"

    void FormActivate() override;
    void EcodiExit() override;
    void bancoTExit();
    void nchequeExit() override;
    void valorExit();
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;
    void BitBtn1Click();
    void BitBtn4Click();
    // Prints the cheque on the form.
    void Imprime_Cheque();

    // What the form read (tests).
    bool posts() const { return baixa_ == QLatin1String("S"); }
    bool printsLetter() const { return ted_ == QLatin1String("S"); }

protected:
    void readCompany() override { readParameters(); }

private:
    void readParameters();
    void showLetterPanel();
    // The checks before the issue; false (message shown, field focused)
    // at the first that fails.
    bool Consiste_Cheque();

    vkd::treasury::DrawnBank destination_;  // the destination's agency and account
    vkd::treasury::CompanyPlace company_;
};
