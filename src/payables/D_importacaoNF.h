#pragma once

#include "payables/InvoiceImport.h"
#include "platform/ui/Form.h"

#include <QString>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}

// "Importação de Notas Fiscais do Estoque": stock invoices, from the stock
// module's tables or from its invoice text file, become payable documents.
// Created by the menu, shown modally and freed.
class TT_importacaoNF : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_importacaoNF(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    QRadioButton* tipo1;  // "A partir de Arquivo Texto"
    QRadioButton* tipo2;  // "Sistema de Estoque Tralvin"
    QLineEdit* arquivo;
    QToolButton* bot_txt;
    TTextEdit* tip;
    QLabel* des_tip;
    QToolButton* bot_tip;
    TTextEdit* con;
    QLabel* des_con;
    QToolButton* bot_con;
    TTextEdit* ban;
    QLabel* des_ban;
    QToolButton* bot_ban;
    TDataEdit* dat1;
    TDataEdit* dat2;
    QComboBox* todos_os_almox;
    QProgressBar* status;
    QGroupBox* registros;
    QLabel* op1;  // "Lidos"
    QLabel* op2;  // "Aceitos"
    QLabel* op3;  // "Rejeitados"
    QTabWidget* paginas;
    vkd::grid::StringGrid* Lanca;
    QPlainTextEdit* rejeitados;
    QPushButton* cancelar;
    QPushButton* Procurar;
    QPushButton* Processar;  // "&Importar"

    enum LancaColumn { L_FORNEC, L_NOME, L_DIGITACAO, L_EMISSAO, L_VENCIMENTO, L_VALOR, L_DOCUMENTO, L_PARC, L_CONTA };

    void FormActivate() override;
    void todas_as_empresasClick();
    void todos_os_almoxClick();
    void tipo1Click();
    void bot_txtClick();
    void tipExit(QObject* sender = nullptr);
    void conExit(QObject* sender = nullptr);
    void banExit(QObject* sender = nullptr);
    void bot_tipClick();
    void bot_conClick();
    void bot_banClick();
    void ProcurarClick();
    void ProcessarClick();

    // The grid's filled rows as the import writes them.
    std::vector<vkd::payables::invoice_import::Row> gridRows() const;

private:
    void emptyGrid();
    void readTextFile();
    void readStock();
    void addRow(const vkd::payables::invoice_import::Row& row);
    void count(QLabel* counter);
    QString warehouse() const;
    bool fromText() const;

    int lidos_ = 0;
    int aceitos_ = 0;
    int rejeitados_ = 0;
};
