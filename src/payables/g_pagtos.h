#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

// "Exportação de Arquivo (SISPAG)": writes the bank payment file of the
// current company's open titles of one paying bank, due in a date range,
// into the folder chosen. Created once for the whole run, shown modally.
class Tgerar_pagtos : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit Tgerar_pagtos(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    TDataEdit* com1;  // " Vencimentos "
    TDataEdit* com2;
    QComboBox* lay;
    QLineEdit* arquivo;
    QLineEdit* pasta;          // " Localização ": the folder the file goes to
    QToolButton* escolher;     // chooses the folder
    TTextEdit* ban;            // " Banco Pagador "
    QLabel* des_ban;
    TTextEdit* des_ban2;       // agency, 5 digits
    TTextEdit* des_ban3;       // account and its check digit, 13 digits
    QLabel* cont0;             // "Nº Contrato:"
    TTextEdit* cont1;
    QProgressBar* status;
    QPushButton* Processar;
    QPushButton* cancelar;

    void FormActivate() override;
    void com1Exit();
    void banExit();
    void layClick();
    void escolherClick();
    void ProcessarClick();
    void cancelarClick();
    void todas_as_empresasClick();
};
