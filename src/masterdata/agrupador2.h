#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Agrupadores de Bancos": every bank grouper. Callers register
// under "T_agrupador2"; the key is A_COD.
class TT_agrupador2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_agrupador2(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
