#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Tipo de Documento": every document type, with the moment its
// documents are posted to the accounting ("CONTABILIZA"). Callers register
// under "T_histo2"; the key is H_CO.
class TT_histo2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_histo2(QWidget* parent = nullptr);

    // "Inclusão", "Baixa", "Ambas" or "Nenhuma" for H_FOR 0 to 3; else "".
    static QString contabiliza(const vkd::masterdata::LookupRow& row);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
