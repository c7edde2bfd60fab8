#pragma once

#include "masterdata/Choices.h"
#include "masterdata/RecordSql.h"
#include "masterdata/RegistryForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TTextEdit;

namespace vkd::masterdata {
class AssociationPage;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Bancos" (VKDBANCO), written by column name, with the
// accounting account of the bank per plan (VKDBANCO_ASSOC). The bank is
// keyed by the registry company it was looked up under; a declined question
// clears the form.
class TT_bancos : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_bancos(QWidget* parent = nullptr);
    ~TT_bancos() override;

    QTabWidget* paginas;
    TTextEdit* Ecodi;          // "Código:"
    QToolButton* help;         // "Consulta Bancos"
    TTextEdit* Eseq;           // "Sequencia:"
    QLineEdit* Edesc;          // "Descrição:"
    QComboBox* agrup;          // "Agrupador:"
    QLineEdit* en;             // "Logradouro:"
    QLineEdit* ba;             // "Bairro:"
    QLineEdit* ci;             // "Cidade:"
    vkd::ui::MaskedEdit* cep;  // "Cep:"
    QComboBox* uf;             // "UF:"
    QLineEdit* cont;           // "Nome:"
    QLineEdit* tele;           // "Telefone:"
    vkd::ui::MaskedEdit* banc; // "Nº Banco:"
    QLineEdit* agen;           // "Agência:"
    QLineEdit* conta;          // "C/C:"
    TTextEdit* cont1;          // "Nº Contrato:"
    vkd::masterdata::RadioGroup* emissao;  // " Quanto a emissão do Caixa... "
    QRadioButton* layout1;
    QRadioButton* layout2;
    QRadioButton* layout3;
    QRadioButton* layout4;
    QRadioButton* layout5;
    QRadioButton* layout6;
    TTextEdit* empresa;        // "Associação com Empresa:"
    QCheckBox* caixa;          // "Banco Interno (Caixa)"
    QCheckBox* concilia;       // "Executa Conciliação"
    QCheckBox* fluxo;          // "Fluxo de Caixa"
    vkd::masterdata::AssociationPage* associacoes;
    TTextEdit* pco;            // on the page "Associações"
    TTextEdit* con;

    void EcodiExit();
    void BitBtn2Click();

    // The company the loaded bank belongs to.
    const QString& loadedCompany() const { return loadedCompany_; }

protected:
    QString keyText() const override;
    void beforeLookup() override;
    bool loadRecord(const QString& key) override;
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
    void returning() override;

private:
    QWidget* identificationPage();
    // The groupers, keeping the one chosen.
    void fillGroupers();
    vkd::masterdata::Columns columns() const;
    vkd::masterdata::Columns key() const;
    QString associationRefusal() const;

    QString loadedCompany_;
    std::unique_ptr<vkd::masterdata::ComboCodes> grouper_;
    std::unique_ptr<vkd::masterdata::RadioCodes> cashShowing_;
    std::unique_ptr<vkd::masterdata::RadioCodes> layout_;
};
