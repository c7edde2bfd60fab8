#pragma once

#include "masterdata/RegistryForm.h"

class QLineEdit;
class QToolButton;
class TDataEdit;

// "Cadastro de Feriados": the holidays of all companies (RECFERIA), keyed by
// the date, bound as a date. A declined question keeps the form.
class TT_cad_feriado : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_cad_feriado(QWidget* parent = nullptr);

    TDataEdit* Ecodi;   // "Data:", may stay empty
    QToolButton* help;  // "Consulta Feriados"
    QLineEdit* Edesc;   // "Descrição:"

    void EcodiExit();
    void helpClick();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void clearFields() override;

private:
    QDate loadedDate() const;
};
