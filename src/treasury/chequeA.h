#pragma once

#include "platform/ui/Form.h"
#include "treasury/ChequeBody.h"
#include "treasury/ChequeSetup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

// "Cadastro de Cheque Avulso": composes a cheque on a bank of the group and
// prints it; nothing is written to the database, so the same number may be
// printed again. Whole run, modeless.
class TT_chequeA : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_chequeA(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    QWidget* trabalho;
    TTextEdit* Ecodi;
    QLabel* des_ban;
    QLabel* lay;  // the bank's number
    TTextEdit* ncheque;
    TCurrencyEdit* valor;
    QLineEdit* ext1;
    QLineEdit* ext2;
    QLineEdit* fav;
    TDataEdit* emi;
    QLineEdit* desc;
    QPushButton* Incluir;  // "&Imprimir Cheque"
    QPushButton* Limpar;
    QPushButton* Sair;

    void FormActivate() override;
    void EcodiExit();
    void valorExit();
    void IncluirClick();
    void LimparClick();
    void SairClick();
    // Prints the cheque on the form.
    void Imprime_Cheque();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    vkd::treasury::ChequeBodyFields body() const;
    void readParameters();
    // Every check, each failure shown in turn; false when one failed.
    bool Consiste_Cheque();

    vkd::treasury::DrawnBank bank_;
    QString moedaSingular_;
    QString moedaPlural_;
    QString porta_ = QStringLiteral("COM1");
    bool chequePrinter_ = false;
    bool newShowing_ = true;
};
