#pragma once

#include "masterdata/RecordSql.h"
#include "masterdata/RegistryForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TTextEdit;

// "Cadastro de Tipo de Documento" (VKDHISTO), positional statements. A
// declined question keeps the form as it was.
class TT_histo : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_histo(QWidget* parent = nullptr);

    TTextEdit* Ecodi;       // "Código:"
    QToolButton* BitBtn2;   // "Consulta Tipo de Documento"
    QLineEdit* Edesc;       // "Descrição:"
    QLineEdit* sig;         // "Sigla:"
    QCheckBox* substitui;   // "Substitui Documentos"
    QComboBox* cla;         // "Classificação:"
    QCheckBox* antecipa;    // "Antecipação de Pagamento"
    QComboBox* forma;       // "Forma:"

    void EcodiExit();
    void BitBtn2Click();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    bool validate(Write) override;
    void insertRecord() override;
    int updateRecord() override;
    bool lockRecord() override;
    QString deleteRefusal() const override;
    void deleteRecord() override;
    void clearFields() override;

private:
    vkd::masterdata::Columns columns() const;
    // H_FOR as loaded, kept when it is none of the choices of `forma`.
    int storedForma_ = 0;
};
