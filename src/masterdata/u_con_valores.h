#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Outros Valores": every addition and discount. Callers
// register under "T_con_valores"; the key is V_COD.
class TT_con_valores : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_valores(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
