#pragma once

#include "ledger/DocumentReceiver.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeForm.h"

#include <vector>

// "Cadastro de Cheque Pagamentos": a cheque of the current company drawn on
// a bank to pay instalments of payable documents, issued and cancelled
// through the cheque book (treasury/ChequeBook.h). Whole run, modeless.
// Look-up letters: bank "B", cheque "A", supplier "C", documents "B"; the
// register opened by "Inserir Documento" hands its new document back.
class TT_cheque : public vkd::treasury::BookedChequeForm, public vkd::ledger::DocumentReceiver {
    Q_OBJECT
public:
    explicit TT_cheque(QWidget* parent = nullptr);

    vkd::ui::MaskedEdit* forne;
    QToolButton* BitBtn1;
    vkd::shell::UpperCaseEdit* docum;
    TIntEdit* par;
    QToolButton* SpeedButton1;  // "Consulta Documentos"
    QToolButton* SpeedButton2;  // "Inserir Documento"
    vkd::grid::StringGrid* Lanca;

    void FormActivate() override;
    void EcodiExit() override;
    void nchequeExit() override;
    void forneExit();
    // Adds the instalment typed in forne, docum, par; `fromPar` when par was left.
    void documExit(bool fromPar = false);
    void valorExit();
    void LancaDblClick(int row);
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;
    void SpeedButton2Click();
    // Prints the cheque on the form through the cheque forms' one print
    // routine (treasury/ChequePrint.h).
    void Imprime_Cheque();
    // What the print routine is given.
    vkd::treasury::PrintedCheque printed() const;

    void receiveDocument(const vkd::ledger::DocumentKey& key) override;

    // What the form works with (tests and the print routine).
    const std::vector<vkd::treasury::ChequeInstalment>& instalments() const { return rows_; }
    bool settles() const;

protected:
    // A company switched from the form's own list leaves the form active:
    // its settings are read here, not at the next activation.
    void readCompany() override { readParameters(); }

private:
    void readParameters();
    void showRows();
    void addRow(const vkd::treasury::ChequeInstalment& row);
    // The rows as they are now, after another user changed one since it
    // was listed.
    void listRowsAgain();
    bool companyIsQuendara() const;

    std::vector<vkd::treasury::ChequeInstalment> rows_;
    QString ult_for_;
};
