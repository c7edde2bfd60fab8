#pragma once

#include "masterdata/Choices.h"
#include "masterdata/RecordSql.h"
#include "masterdata/RegistryForm.h"

#include <array>
#include <memory>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::masterdata {
class AssociationPage;
}

// "Cadastro de Contas": the module's chart of accounts (VKDCONTA, company
// "001", written by column name), the daily forecast of each calendar month
// (VKDCONTA_PREVISTO) and the provision and payment accounts per accounting
// plan (VKDCONTA_ASSOC). A declined "Incluir" keeps the form; a declined
// "Excluir" clears it.
class TT_contas : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_contas(QWidget* parent = nullptr);
    ~TT_contas() override;

    TTextEdit* Ecodi;       // "Código:"
    QToolButton* BitBtn2;   // "Consulta Contas"
    QLineEdit* Edesc;       // "Descrição:"
    QTabWidget* paginas;
    // "Identificação"
    QRadioButton* geral;    // " Quanto ao uso... "
    QRadioButton* restrito;
    QRadioButton* e_sim;    // " Quanto ao Resumo do Caixa... "
    QRadioButton* e_nao;
    QLineEdit* cod2;        // "Código para o Resumo do Caixa:"
    TIntEdit* seq;          // "Ordem de Apresentação:"
    QRadioButton* s_sim;    // " Atualiza Saldo Bancário ? "
    QRadioButton* s_nao;
    QRadioButton* tip1;     // " Tipo "
    QRadioButton* tip2;
    QRadioButton* tip3;
    QComboBox* tip4;
    QRadioButton* int_sim;  // " Integra em Contab. qdo banco for Caixa "
    QRadioButton* int_nao;
    QComboBox* balanco;          // " Grupo (Balancete)"
    QComboBox* disponibilidade;  // " Grupo (Disponibilidade)"
    QRadioButton* des_sim;  // "Partifica do Relatorio de Despesas"
    QRadioButton* des_nao;
    QComboBox* sin_ana;     // hidden, fixed at "Analítica"
    // "Previstos"
    QGroupBox* grupo_previsto;
    std::array<QToolButton*, 12> mes;      // mes1 .. mes12
    std::array<TCurrencyEdit*, 31> v;      // v1 .. v31
    std::array<TCurrencyEdit*, 12> valor;  // valor1 .. valor12 (hidden)
    TCurrencyEdit* valor100;
    TCurrencyEdit* valor200;
    // "Associações"
    vkd::masterdata::AssociationPage* associacoes;
    TTextEdit* pco;
    TTextEdit* ctb1;  // "Conta de Provisão:"
    TTextEdit* ctb2;  // "Conta de Pagto:"

    void Habilita_Botoes(bool incluir, bool excluir, bool alterar) override;
    void EcodiExit();
    void BitBtn2Click();
    void mes1Click();
    void tip1Click();
    void ctb1Exit(QObject* sender);
    void ctb2Exit(QObject* sender);
    // "01" to "12": the month whose button is down.
    QString pressedMonth() const;

protected:
    QString keyText() const override;
    void beforeLookup() override;
    bool loadRecord(const QString& key) override;
    void recordLoaded() override;
    void recordNotFound() override;
    void afterLookup() override;
    bool validate(Write) override;
    void insertRecord() override;
    int updateRecord() override;
    bool lockRecord() override;
    QString deleteRefusal() const override;
    void deleteRecord() override;
    void clearFields() override;
    void prepareShowing() override;

private:
    QWidget* identificationPage();
    QWidget* forecastPage();
    vkd::masterdata::Columns columns() const;
    QString changeRefusal() const;
    void loadForecast();
    void Grava_Previsto();

    QButtonGroup* months_;
    std::unique_ptr<vkd::masterdata::RadioCodes> type_;
    std::unique_ptr<vkd::masterdata::ComboCodes> inversion_;
    std::unique_ptr<vkd::masterdata::ComboCodes> balance_;
    std::unique_ptr<vkd::masterdata::ComboCodes> grouper_;
};
