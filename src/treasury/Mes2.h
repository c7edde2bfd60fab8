#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Competências": the month states of the registry company.
// Callers register under "T_mes2"; the row gives C_ANO and C_MES.
class TT_mes2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_mes2(QWidget* parent = nullptr);

    // Nome_Mes of C_MES without its padding; "" for a month that is none.
    static QString descricao(const vkd::masterdata::LookupRow& row);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
