#pragma once

#include "platform/core/Money.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}

// "Entrada de Nota Fiscal": a supplier invoice typed by the finance staff,
// as a new ESTENTRA row waiting for integration (D_SIT "0"); a service
// invoice can be deleted and gets its withholding complement. Lives for the
// whole run, stays on top, shown modeless from the menu.
class TT_dnf : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_dnf(QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;
    QComboBox* todos_os_almox;
    TDataEdit* D_DD;  // "Data de Entrada:"
    vkd::ui::MaskedEdit* D_FOR;
    QLabel* des_for;
    QToolButton* bot_doc;  // "Consulta Fornecedor"
    QLineEdit* D_DOC;  // up to 10 digits
    TDataEdit* D_DE;   // "Data de Emissão:"
    QComboBox* D_SER;
    TCurrencyEdit* D_TOT;
    TCurrencyEdit* D_ICM;
    TTextEdit* conta;  // "Classificação:"
    QLabel* des_con;
    QToolButton* BitBtn2;  // "Consulta Classificação"
    TDataEdit* D_VE;  // "Data de Vencimento:"
    QComboBox* tipo;  // 0 "Entrada de Material", 1 "Prestação de Serviço"
    QPushButton* Fechar;
    QPushButton* Limpar;
    QPushButton* Sair;
    QPushButton* Excluir;
    QPushButton* alterar3;  // "&Complemento..."

    void FormActivate() override;
    void todas_as_empresasClick();
    void todos_os_almoxClick();
    void D_FORExit(QObject* sender = nullptr);
    void contaExit(QObject* sender = nullptr);
    void D_DOCExit();
    void bot_docClick();
    void BitBtn2Click();
    void FecharClick();
    void ExcluirClick();
    void alterar3Click();
    void LimparClick();
    void SairClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillWarehouses();
    // The ESTENTRA row of the supplier and number on the form exists.
    bool stored() const;
    QString number() const;  // trimmed, blank-filled to 10
    void insertInvoice();
    void insertDocument();
    void openComplement(bool withTotal);
    // The delete of the invoice as loaded, with its complement.
    void deleteLoaded();
    [[noreturn]] void refuseChanged() const;

    // The stored invoice the number's look-up loaded: a delete acts only on
    // it as it was, still waiting for integration.
    struct LoadedInvoice {
        QString supplier, number;  // the key, as looked up
        QDate entered, emitted, due;
        QString series, account, situation, document;  // D_SER, D_CON, D_SIT, D_VKD
        vkd::Money total, icms;
        int kind = 0;  // D_TIPO
        bool waiting() const { return situation.trimmed() == QLatin1String("0"); }
    };
    std::optional<LoadedInvoice> loaded_;

    bool newShowing_ = true;
};
