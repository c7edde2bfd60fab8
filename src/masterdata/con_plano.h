#pragma once

#include "masterdata/LookupForm.h"

// "Consulta do Plano de Contas": the accounting plans (CTBPLANO). Callers
// register their letters under "T_con_plano"; the key is PC_CO.
class TT_con_plano : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_plano(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
