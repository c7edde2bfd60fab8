#pragma once

#include "masterdata/RegistryForm.h"

class QLineEdit;
class QToolButton;
class TTextEdit;

// "Cadastro de Indices Econômicos" (VKDCADINDICE). The code "00" is the
// local currency and is never registered. A declined question keeps the form.
class TT_cad_indice : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_cad_indice(QWidget* parent = nullptr);

    TTextEdit* cod;         // "Código:"
    QToolButton* BitBtn2;   // "Consulta Cadastro de Indices"
    QLineEdit* des;         // "Descrição:"

    void codExit();
    void BitBtn2Click();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void clearFields() override;
};
