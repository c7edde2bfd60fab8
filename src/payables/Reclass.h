#pragma once

#include "platform/ui/Form.h"

#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TDataEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}
namespace vkd::payables {
class ListGrid;
}

// "Reclassificação de Lançamentos": moves chosen movements of one day
// (optionally of one bank) to another account, with every instalment of the
// documents they settle. The day columns of the balances are left as they
// are. Whole run, shown modeless from the menu; look-ups: banks "I", accounts
// "H".
class TT_reclass : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_reclass(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    // " Filtro "
    TDataEdit* dat;
    TTextEdit* ban;
    QToolButton* BitBtn3;  // "Consulta Banco"
    QLabel* des_ban;
    // " Conta "
    vkd::ui::MaskedEdit* con;  // "Nova Conta:"
    QToolButton* BitBtn1;      // "Consulta Conta"
    QLabel* des_con;
    vkd::payables::ListGrid* DBGrid1;
    QPushButton* Processar;
    QPushButton* Incluir;  // "&Reclassificar"
    QPushButton* Limpar;
    QPushButton* Sair;

    enum Column { FORNEC, BANCO, CONTA, DOCUMENTO, PAR, DESCRICAO, VALOR };

    void FormActivate() override;
    void todas_as_empresasClick();
    void datExit();
    void banExit();
    void conExit();
    void BitBtn1Click();
    void BitBtn3Click();
    void ProcessarClick();
    void IncluirClick();
    void LimparClick();
    void SairClick();

    // Why `code` cannot be the new account (empty when it can); `description`
    // receives the account's name when it exists.
    static QString accountRefusal(const QString& code, QString* description = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool newShowing_ = true;
};
