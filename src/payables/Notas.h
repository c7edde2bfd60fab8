#pragma once

#include "masterdata/LookupGrid.h"
#include "platform/core/Money.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TCurrencyEdit;
class TT_docum;

namespace vkd::grid {
class StringGrid;
}

// "Consulta de Notas Fiscais (Estoque)": the document register's picker of
// the open stock invoices of its supplier. The chosen invoices go into the
// register's invoice grid and their total into the document's value.
// Created by the register's button, shown modally and freed.
class Tcon_notas : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit Tcon_notas(QWidget* parent = nullptr);

    QComboBox* todos_os_almox;
    QRadioButton* o1;  // "Por Fornecedor e Data"
    QRadioButton* o2;  // "Por Valor"
    QTableView* DBGrid1;
    vkd::grid::StringGrid* Lanca;
    QLabel* qtd;
    TCurrencyEdit* vtot;
    QPushButton* Incluir;
    QPushButton* BitBtn3;  // "&Ok"
    QPushButton* BitBtn1;  // "&Retorna"

    enum LancaColumn { L_FORNEC, L_ENTRADA, L_EMISSAO, L_VENCIMENTO, L_DOCUMENTO, L_VALOR, L_CONTA };

    void FormActivate() override;
    void o1Click();
    void todos_os_almoxClick();
    void DBGrid1DblClick();
    void LancaDblClick(int col, int row);
    void RetirardaListagem1Click();
    void BitBtn2Click();

    vkd::masterdata::LookupModel& list() { return list_; }
    // The invoice value: D_VAL + D_IPI + V_FRE + V_SEG + V_OUT - D_DES.
    static vkd::Money invoiceValue(const vkd::masterdata::LookupRow& row);

private:
    void openList();
    void Adicionar(const vkd::masterdata::LookupRow& row);
    void recount();
    void emptyChosen();
    std::vector<int> selectedRows() const;
    TT_docum* registerForm() const;

    vkd::masterdata::LookupModel list_;
};
