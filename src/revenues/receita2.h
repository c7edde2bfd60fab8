#pragma once

#include "ledger/RevenueRows.h"
#include "revenues/RevenueForm.h"

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::shell {
class UpperCaseEdit;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Digitação de Receitas": revenue typed per date, revenue account and
// document, as rows of the pseudo-bank "REC" (no balance is touched). Whole
// run, shown modelessly. The date survives Limpar, so several documents of
// one date are typed in a row.
class TT_receita2 : public vkd::revenues::RevenueForm {
    Q_OBJECT
public:
    explicit TT_receita2(QWidget* parent = nullptr);

    TDataEdit* ddig;
    vkd::ui::MaskedEdit* conta;  // four digits, shown as 99-99
    QToolButton* SpeedButton1;  // "Consulta Contas", as F2 in conta
    QLabel* des_con;
    vkd::shell::UpperCaseEdit* doc;
    TCurrencyEdit* vlr;
    vkd::grid::StringGrid* DBGrid1;  // the date's "REC" rows, read only
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Excluir2;  // "Excluir &Todas"
    QPushButton* Limpar;
    QPushButton* Sair;

    enum GridColumn { G_CONTA, G_DESCRICAO, G_DOC, G_VALOR };

    void ddigExit();
    void contaExit();
    void SpeedButton1Click();
    void docExit();
    void DBGrid1DblClick(int row);
    void IncluirClick();
    void ExcluirClick();
    void Excluir2Click();
    void LimparClick() override;

protected:
    void activated() override;

private:
    void openGrid();
    void closeGrid();
    // The date passed both checks when it was left.
    bool dateAccepted_ = false;
    // What the grid lists and the row the account and document found: the
    // deletes act only on them, as they were shown.
    std::vector<vkd::ledger::ListedRevenue> listed_;
    std::optional<vkd::ledger::ListedRevenue> loaded_;
};
