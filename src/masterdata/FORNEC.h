#pragma once

#include "masterdata/Choices.h"
#include "masterdata/LetterCode.h"
#include "masterdata/RecordSql.h"
#include "masterdata/RegistryForm.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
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
namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Fornecedores": the suite's suppliers (ESTFORNE, written by
// column name) and their accounting and expense accounts per company
// (ESTFORNE_ASSOC, one row per company and supplier). Codes follow
// mascara_fornecedor; under ">c-9999;1; " the letter alone proposes the next
// number. A declined question clears the form.
class TT_fornec : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_fornec(QWidget* parent = nullptr);
    ~TT_fornec() override;

    QTabWidget* paginas;
    // "Dados Cadastrais"
    vkd::ui::MaskedEdit* Ecodi;  // "Código:"
    QToolButton* BitBtn2;        // "Consulta Fornecedor"
    QLabel* rotulo_desc;         // "Razão Social:" / "Nome:"
    QLineEdit* Edesc;
    QLineEdit* fa;               // "Fantasia:"
    QComboBox* grupo;            // "Grupo:"
    vkd::masterdata::RadioGroup* pessoa;
    QLineEdit* en;               // "Logradouro:"
    QLineEdit* num;              // "Número:"
    QLineEdit* complemento;      // "Complemento:" (the unit's compl, a C++ keyword)
    QLineEdit* ba;               // "Bairro:"
    QLineEdit* ci;               // "Cidade:"
    TTextEdit* mun;              // "Município:"
    QToolButton* SpeedButton2;   // "Consulta Municípios"
    vkd::ui::MaskedEdit* cep;    // "Cep:"
    QComboBox* uf;               // "UF:"
    QLineEdit* te;               // "Telefones:"
    QLineEdit* ct;               // "Contato:"
    QLineEdit* email;            // "E-mail:"
    QCheckBox* sped;             // "Sped-Fiscal"
    QLabel* rotulo_cg;           // "CNPJ:" / "CPF:"
    vkd::ui::MaskedEdit* cg;
    QLabel* rotulo_ie;
    QLineEdit* ie;               // "Insc. Estadual:"
    QLabel* rotulo_cl;           // "Classificação:"
    QComboBox* cl;
    QComboBox* si;               // "Situação:"
    QLineEdit* obs1;             // "Observações:"
    QLineEdit* obs2;
    // "Outras Informações"
    TCurrencyEdit* multa1;       // "Multa:"
    QCheckBox* multa2;           // "Por dia de atraso"
    QCheckBox* multa3;           // "Arredonda valores"
    TIntEdit* multa4;            // "Cobrado a partir do:" ... "º  dia de atraso"
    TCurrencyEdit* mora1;        // "Mora:"
    QCheckBox* mora2;
    QCheckBox* mora3;
    vkd::ui::MaskedEdit* cfop;   // "Codigo Fiscal:"
    // "Questionário de Avaliação": question 1 has four answers, 2 to 9 "Sim"/"Não".
    std::array<QRadioButton*, 4> que_1;  // que_1a .. que_1d
    std::array<QRadioButton*, 8> que_a;  // que_2a .. que_9a ("Sim")
    std::array<QRadioButton*, 8> que_b;  // que_2b .. que_9b ("Não")
    std::array<QLineEdit*, 3> que_obs;   // que_obs1 .. que_obs3
    // "Associações"
    vkd::masterdata::AssociationPage* associacoes;
    QComboBox* todas_as_empresas;
    TTextEdit* pco;
    TTextEdit* cc;   // accounting account
    TTextEdit* con;  // expense account of the module's chart

    void EcodiExit();
    void pessoaClick();
    void cgExit();
    void munExit();
    void BitBtn2Click();
    void SpeedButton2Click();

    // The codes the last key exit proposed and the last include wrote
    // (another when the proposed one was taken meanwhile).
    const QString& proposedCode() const { return proposedCode_; }
    const QString& writtenCode() const { return writtenCode_; }

protected:
    QString keyText() const override;
    void beforeLookup() override;
    bool loadRecord(const QString& key) override;
    void afterLookup() override;
    bool validate(Write) override;
    void insertRecord() override;
    int updateRecord() override;
    bool lockRecord() override;
    QString deleteRefusal() const override;
    void deleteRecord() override;
    void written(Write) override;
    void clearFields() override;
    void prepareShowing() override;
    void returning() override;

private:
    QWidget* dataPage();
    QWidget* otherPage();
    QWidget* questionnairePage();
    void applyLogInState();
    void fillCompanies();
    // Stops a write on the first tab with `text`, the focus on `field`.
    bool refuse(const QString& text, QWidget* field);
    bool isPerson() const;
    bool documentIsEmpty() const;
    vkd::masterdata::Columns columns() const;

    std::unique_ptr<vkd::masterdata::ComboCodes> group_;
    std::unique_ptr<vkd::masterdata::ComboCodes> state_;
    std::unique_ptr<vkd::masterdata::ComboCodes> situation_;
    std::unique_ptr<vkd::masterdata::RadioCodes> question1_;
    vkd::masterdata::CodeSeries codes_;
    QString proposedCode_;
    QString writtenCode_;
    // F_CC and F_DESP as loaded: kept when the page leaves them empty.
    QString loadedLedger_;
    QString loadedExpense_;
};
