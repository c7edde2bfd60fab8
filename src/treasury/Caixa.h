#pragma once

#include "ledger/CashBook.h"
#include "shell/EntryForm.h"

#include <optional>

// "Disponibilidade Diária": direct movements of a bank on an account of the
// module's chart, one posting of the bank-movement rule each, removed by its
// reversal. Whole run; modeless from the menu, modal from the cash-flow grid.
// Look-up letters: banks "E", accounts "C", suppliers "F", clients "C",
// documents "D", its own movements "A" (T_caixa2).
class TT_caixa : public vkd::shell::EntryForm {
    Q_OBJECT
public:
    explicit TT_caixa(QWidget* parent = nullptr);

    // " Identificação "
    TDataEdit* ddig;  // "Digitação:"
    TTextEdit* banco;
    QLabel* des_ban;
    QToolButton* help;  // "Consulta Bancos"
    TTextEdit* conta;
    QLabel* des_con;
    QToolButton* SpeedButton1;  // "Consulta Contas"
    vkd::shell::UpperCaseEdit* ndocum;
    QToolButton* BitBtn3;  // "Consulta Documentos de Caixa"
    // " Complementos "
    QLineEdit* desc;
    TCurrencyEdit* val;
    // " Quitação do Documento ": disabled, as it always was
    QGroupBox* quitacao;
    QLabel* Label1;  // "Fornecedor:" or "Cliente:"
    vkd::ui::MaskedEdit* forn;
    QLabel* des_for;
    QToolButton* b_fornec;  // "Consulta Fornecedor"
    vkd::shell::UpperCaseEdit* doc_vkd;
    QToolButton* BitBtn5;  // "Consulta Documento"
    TTextEdit* ncheque;
    TIntEdit* par;

    void FormActivate() override;
    void ddigExit();
    void bancoExit();
    // `draws` false: the account of a movement chosen in the look-up is read
    // without drawing a number, which would replace the chosen document.
    void contaExit(bool draws = true);
    void ndocumExit();
    void fornExit();
    void helpClick();
    void SpeedButton1Click();
    void BitBtn3Click();
    void b_fornecClick();
    void BitBtn5Click();
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;

    // The movement the last loading found.
    const std::optional<vkd::ledger::BookedMovement>& loaded() const { return loaded_; }

protected:
    void readCompany() override { readParameters(); }

private:
    void readParameters();
    bool dateAccepted();
    bool bankAccepted();
    void loadMovement();
    void drawNumber();
    bool inSupplierMode() const;
    vkd::ledger::MovementKey typedKey() const;

    vkd::ledger::CashParameters parameters_;
    vkd::ledger::ColumnFamily family_ = vkd::ledger::ColumnFamily::DEP;
    std::optional<vkd::ledger::BookedMovement> loaded_;
};
