#pragma once

#include "masterdata/RegistryForm.h"

class QLineEdit;
class QToolButton;
class TTextEdit;

// "Cadastro de Agrupadores de Bancos" (VKDAGRUP), positional statements. A
// declined question clears the form.
class TT_agrupador : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_agrupador(QWidget* parent = nullptr);

    TTextEdit* Ecodi;     // "Código:"
    QLineEdit* Edesc;     // "Descrição:"
    QToolButton* BitBtn2;  // "Consulta Agrupadores de Bancos"

    void EcodiExit();
    void BitBtn2Click();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void clearFields() override;
};
