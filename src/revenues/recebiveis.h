#pragma once

#include "revenues/ReceivablesPosting.h"
#include "revenues/RevenueForm.h"

#include <QDate>
#include <vector>

class QComboBox;
class QPushButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}

// "Integração de Recebíveis": the billing module's instalments paid in a
// period, posted on one posting date into the banks that received them, or
// taken out again. Whole run, shown modally ("T_recebives").
class TT_recebives : public vkd::revenues::RevenueForm {
    Q_OBJECT
public:
    explicit TT_recebives(QWidget* parent = nullptr);

    TDataEdit* ddig;  // the posting date
    QComboBox* ori;   // "Notas Fiscais", "Vales"
    TDataEdit* rec1;
    TDataEdit* rec2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    vkd::grid::StringGrid* DBGrid1;
    TCurrencyEdit* tot;
    QPushButton* Montar;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    enum GridColumn { G_FATURA, G_PAR, G_CLIENTE, G_DESCRICAO, G_DATA, G_VALOR, G_BANCO, G_CONTA };

    // On leaving any of the three dates.
    void ddigExit();
    void oriClick();
    void MontarClick();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick() override;

protected:
    void activated() override;

private:
    void dropList();

    std::vector<vkd::revenues::receivables::Instalment> list_;
    QDate postingDate_;  // the posting date the list was made on
};
