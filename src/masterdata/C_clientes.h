#pragma once

#include "masterdata/LetterCode.h"
#include "masterdata/RegistryForm.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Clientes": the clients of the registry company (RECCLIEN,
// written by column name). Codes are a letter, a hyphen and four digits,
// numbered within the letter and the company; the letter alone proposes the
// next number. A declined question keeps the form.
class TT_cad_clientes : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_cad_clientes(QWidget* parent = nullptr);

    vkd::ui::MaskedEdit* Ecodi;  // "Código:"
    QToolButton* BitBtn2;        // "Consulta Clientes"
    QLineEdit* Edesc;            // "Descrição:"
    QLineEdit* en;               // "Endereço:"
    QLineEdit* ba;               // "Bairro:"
    QLineEdit* ci;               // "Cidade:"
    vkd::ui::MaskedEdit* cep;    // "Cep:"
    QComboBox* uf;               // "Estado:"
    vkd::ui::MaskedEdit* te;     // "Telefone:"
    QLineEdit* ct;               // "Contato:"
    vkd::ui::MaskedEdit* cg;     // "CNPJ:"
    vkd::ui::MaskedEdit* ie;     // "Insc. Estadual:"

    void EcodiExit();
    void BitBtn2Click();

    // The registry company the loaded client belongs to.
    const QString& loadedCompany() const { return loadedCompany_; }

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void recordNotFound() override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void written(Write) override;
    void clearFields() override;

private:
    vkd::masterdata::Columns columns() const;
    vkd::masterdata::Columns key() const;
    vkd::masterdata::CodeSeries codes() const;

    QString loadedCompany_;
    QString proposedCode_;
    QString writtenCode_;
};
