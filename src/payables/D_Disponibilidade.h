#pragma once

#include "ledger/DayColumn.h"
#include "ledger/DocumentRow.h"
#include "shell/EntryForm.h"

#include <optional>

// "Disponibilidade Diária (Documentos provisionados)": pays an instalment
// the register already holds through the daily availability book (one
// movement, the day column and, when the company's BAIXA1 says so, the
// instalment marked paid), and reopens such a payment. Whole run; modeless
// from the menu, modal from the cash-flow grid, where "&Baixa Doc",
// "&Reabrir Doc" and "&Limpar" end the showing. Look-up letters: suppliers
// "E", documents "E".
class TT_Disponibilidade : public vkd::shell::EntryForm {
    Q_OBJECT
public:
    explicit TT_Disponibilidade(QWidget* parent = nullptr);

    // " Quitação de Documento "
    TDataEdit* ddig;
    vkd::ui::MaskedEdit* forn;
    QLabel* des_for;
    QToolButton* b_fornec;  // "Consulta Fornecedor"
    vkd::shell::UpperCaseEdit* doc_vkd;
    QToolButton* BitBtn5;  // "Consulta Documento"
    TIntEdit* par;
    TTextEdit* ncheque;
    // " Informações para o Caixa "
    TTextEdit* banco;
    QLabel* des_ban;
    QToolButton* help;  // "Consulta Bancos": no action
    TTextEdit* conta;
    QLabel* des_con;
    QToolButton* SpeedButton1;  // "Consulta Contas": no action
    QLineEdit* desc;
    TCurrencyEdit* val;
    TCurrencyEdit* jur;
    TCurrencyEdit* des;
    TCurrencyEdit* mul;
    TCurrencyEdit* vtot;
    // Incluir "&Baixa Doc", Excluir "&Reabrir Doc"

    void FormActivate() override;
    void fornExit();
    // The date checks and the loading of the instalment; `sender` is the
    // field being left.
    void ddigExit(QObject* sender = nullptr);
    void bancoExit();
    void contaExit();
    void b_fornecClick();
    void BitBtn5Click();
    void IncluirClick() override;
    void ExcluirClick() override;
    void LimparClick() override;
    void todas_as_empresasClick() override;

    // The instalment the last loading found.
    const std::optional<vkd::ledger::DocumentRow>& loaded() const { return loaded_; }

protected:
    // A modal showing ends with the button's result.
    void afterButton(QPushButton* button) override;

private:
    void Habilita_Botoes(bool baixa, bool reabrir);
    bool Verifica_Retroativo(const QDate& date);
    void forgetDocument(const QString& message);
    // The loaded instalment's fields cannot change under a button that
    // acts on it.
    void lockLoaded();

    bool settles_ = false;  // BAIXA1 "S"
    vkd::ledger::ColumnFamily family_ = vkd::ledger::ColumnFamily::DEP;
    std::optional<vkd::ledger::DocumentRow> loaded_;
};
