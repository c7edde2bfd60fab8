#pragma once

#include "revenues/RevenueForm.h"

class QLabel;
class QPushButton;
class TCurrencyEdit;
class TDataEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Integração da Receita": the lines' revenue over a period of days, summed
// per revenue account, written as "REC" rows on a posting date, with an
// optional difference on an account of the user's choice. Whole run; shown
// modelessly from the menu and modally by the cash-flow grid ("T_rec").
class TT_rec : public vkd::revenues::RevenueForm {
    Q_OBJECT
public:
    explicit TT_rec(QWidget* parent = nullptr);

    TDataEdit* ddig;  // the posting date
    TDataEdit* rec1;  // first revenue day
    TDataEdit* rec2;  // last revenue day
    vkd::grid::StringGrid* Lanca;
    TCurrencyEdit* tot;
    vkd::ui::MaskedEdit* conta;  // difference account: four digits, shown as 99-99
    QLabel* des_con;
    TCurrencyEdit* vlr_con;
    QPushButton* Montar;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    enum LancaColumn { L_CONTA, L_DESCRICAO, L_VALOR };

    // On leaving any of the three dates.
    void ddigExit();
    void contaExit();
    void vlr_conExit();
    void MontarClick();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick() override;

protected:
    void activated() override;

private:
    void resetGrid();
};
