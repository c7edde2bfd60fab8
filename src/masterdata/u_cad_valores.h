#pragma once

#include "masterdata/Choices.h"
#include "masterdata/RecordSql.h"
#include "masterdata/RegistryForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class TTextEdit;

// "Cadastro de Outros Valores (Acréscimos e Descontos)" (VKDVALORES): the
// additions and discounts of payable documents with how they go to the
// accounting. A declined question keeps the form.
class TT_cad_valores : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_cad_valores(QWidget* parent = nullptr);
    ~TT_cad_valores() override;

    TTextEdit* cod;        // "Código:"
    QToolButton* BitBtn2;  // "Consulta Outros Valores"
    QLineEdit* des;        // "Descrição:"
    QComboBox* tip;        // "Tipo:" 0 "Acréscimo", 1 "Desconto"
    // " Contabilidade "
    TTextEdit* pco;        // "Plano de Contas:"
    TTextEdit* con;        // "Conta Contábil:"
    QComboBox* forma;      // "Forma:" 0 "Inclusão", 1 "Baixa", 2 "Ambas", 3 "Nenhuma"
    QComboBox* sinal;      // "Devedora" / "Credora"
    QComboBox* nat;        // "Natureza:" the empty item, then the 12 natures

    void codExit();
    void pcoExit();
    void conExit();
    void BitBtn2Click();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void clearFields() override;
    void prepareShowing() override;

private:
    vkd::masterdata::Columns columns() const;

    std::unique_ptr<vkd::masterdata::ComboCodes> kind_;
    std::unique_ptr<vkd::masterdata::ComboCodes> posting_;
    std::unique_ptr<vkd::masterdata::ComboCodes> nature_;
};
