#pragma once

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;
class TDataEdit;

namespace vkd::payables {
class ListGrid;
}

// "Aprovação de Documentos para Pagamento": the open instalments due in a
// date range with their approval mark; "&Aprovação" marks the current
// document approved, or takes the mark back, after a confirmation and with
// an audit row. Created for one use.
class TT_aprov : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_aprov(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    TDataEdit* dat1;  // "Data Inicial:"
    TDataEdit* dat2;  // "Data Final:"
    vkd::payables::ListGrid* DBGrid1;
    QPushButton* Sel;         // "&Seleciona"
    QPushButton* Aprovacao;   // "&Aprovação"
    QPushButton* Limpar;
    QPushButton* BitBtn1;     // "&Sair"

    enum Column { APR, FORNECEDOR, DOCUMENTO, TIPO, VENCIMENTO, VALOR };

    void FormActivate() override;
    void dat1Exit();
    void dat2Exit();
    void ButtonClick();
    void AprovacaoClick();
    void LimparClick();
    void todas_as_empresasClick();
    void BitBtn1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void openList();
};
