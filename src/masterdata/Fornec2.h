#pragma once

#include "masterdata/LookupForm.h"

class QComboBox;
class QLineEdit;

// "Consulta de Fornecedores": every supplier, or those whose name begins
// with the text typed in `razao` (read again once typing pauses) and whose
// situation is the one chosen in `si`. Callers register under "T_fornec2";
// the key is F_CO.
class TT_fornec2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_fornec2(QWidget* parent = nullptr);

    QLineEdit* razao;  // "Razão Social/Nome:"
    QComboBox* si;     // "<todos>", "Cancelado", "Liberado", "Suspenso"

    void FormActivate() override;

protected:
    void buildQuery(vkd::db::Query& q) override;
};
