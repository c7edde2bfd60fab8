#pragma once

#include "masterdata/RegistryForm.h"

class QLineEdit;
class QToolButton;
class TTextEdit;

// "Agrupador de Contas" (VKDAGRUPACONTAS), positional statements. The key
// is the three digits typed followed by "00". A declined question keeps the
// form as it was.
class TT_agrupador_contas : public vkd::masterdata::RegistryForm {
    Q_OBJECT
public:
    explicit TT_agrupador_contas(QWidget* parent = nullptr);

    TTextEdit* Ecodi;      // "Código:", followed by the fixed "00"
    QLineEdit* Edesc;      // "Descrição:"
    QToolButton* BitBtn2;  // "Consulta Agrupadores de Contas"

    void EcodiExit();
    void BitBtn2Click();

protected:
    QString keyText() const override;
    bool loadRecord(const QString& key) override;
    void insertRecord() override;
    int updateRecord() override;
    void deleteRecord() override;
    void clearFields() override;

private:
    QString grouperCode() const { return loadedKey() + QStringLiteral("00"); }
};
