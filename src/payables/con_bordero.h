#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vkd::payables {
class ListGrid;
}

// "Consulta de Borderô": the company's bordereaux, one summary row per bank
// and number with its total, and the instalments of the one chosen. "&Ok"
// hands bank and number to the caller of letter "B" (the bordereau form).
// Created for one use, modal.
class TT_con_bordero : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_con_bordero(QWidget* parent = nullptr);

    vkd::payables::ListGrid* DBGrid1;  // "RESUMO "
    vkd::payables::ListGrid* DBGrid2;  // "DETALHES"
    QPushButton* BitBtn1;              // "&Ok"
    QPushButton* BitBtn2;              // "&Retorna"

    void FormActivate() override;
    void DBGrid2TitleClick(int column);
    void BitBtn1Click();
    void BitBtn2Click();

private:
    int order_ = 0;
};
