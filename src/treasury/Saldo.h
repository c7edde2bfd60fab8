#pragma once

#include "ledger/MonthRow.h"
#include "platform/ui/Form.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Saldos Bancário": one bank's month row of the registry
// company as 31 day lines with running balances and totals; the opening
// balance edit (audited), the day edit, deletion of the row and its
// recalculation from the movement book and the transfers
// (treasury/Recalculation.h). Whole run, modeless from the menu. Bank look-up
// letter "J"; month look-up "T_mes2" letter "B".
class TT_saldo : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_saldo(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    vkd::ui::MaskedEdit* ano;
    TTextEdit* mes;
    QToolButton* BitBtn1;  // "Consulta Competência"
    TTextEdit* banco;
    QToolButton* BitBtn2;  // "Consulta Banco"
    QLabel* des_ban;
    TCurrencyEdit* saldo_i;
    QLabel* status;
    vkd::grid::StringGrid* Lanca;
    TCurrencyEdit* t1;
    TCurrencyEdit* t2;
    TCurrencyEdit* t3;
    QPushButton* Sair;
    QPushButton* Limpar;
    QPushButton* Alterar;
    QPushButton* Excluir;
    QPushButton* Recalcular;
    // The day panel.
    QGroupBox* Panel1;
    vkd::ui::MaskedEdit* a_dia;
    TCurrencyEdit* a_ant;
    TCurrencyEdit* a_ent;
    TCurrencyEdit* a_sai;
    TCurrencyEdit* a_tra;
    TCurrencyEdit* a_fin;
    QPushButton* BitBtn3;  // "&Alterar"
    QPushButton* BitBtn4;  // "&Sair"

    enum Column { C_DIA, C_ANTERIOR, C_ENTRADAS, C_SAIDAS, C_TRANSFERENCIAS, C_FINAL };

    void FormActivate() override;
    // Loads the sheet; `sender` is the field left (ano, mes, banco, a_dia)
    // or another caller.
    void anoExit(QObject* sender = nullptr);
    void BitBtn1Click();
    void BitBtn2Click();
    void AlterarClick();
    void ExcluirClick();
    void RecalcularClick();
    void LancaDblClick(int col, int row);
    void a_entExit();
    void BitBtn3Click();
    void BitBtn4Click();
    void LimparClick();
    void SairClick();
    void todas_as_empresasClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The month row the identification names (registry company), when the
    // year, month and bank are filled.
    std::optional<vkd::ledger::MonthKey> typedKey() const;
    void resetSheet();
    void showRow(const vkd::ledger::MonthRow& row);
    // The day edit's write, over the day's columns as shown_ holds them:
    // false, with nothing written, when they changed since (another user
    // posted into the day); a row gone is refused.
    bool writeDay(const vkd::ledger::MonthKey& key, int day);

    // The month row as last read for the user, by the sheet or the day panel.
    std::optional<vkd::ledger::MonthRow> shown_;

    bool newShowing_ = true;
};
