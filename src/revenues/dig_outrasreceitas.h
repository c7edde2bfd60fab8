#pragma once

#include "revenues/RevenueForm.h"

class QPushButton;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;

// "Digitação de Outras Receitas": one amount per date and shift (1 to 9) in
// VKDOUTRASREC. Created by its menu item, shown modally, freed on closing.
class TT_dig_outrasreceitas : public vkd::revenues::RevenueForm {
    Q_OBJECT
public:
    explicit TT_dig_outrasreceitas(QWidget* parent = nullptr);

    TDataEdit* dat;
    TIntEdit* tur;
    TCurrencyEdit* vlr;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    // On leaving the date and the shift.
    void datExit();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick() override;

protected:
    void activated() override;
};
