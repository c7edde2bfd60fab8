#pragma once

#include "masterdata/LookupForm.h"

// "Consulta Agrupador de Contas": every account grouper. Callers register
// under "T_con_agrupador_constas"; the key is AC_COD (five characters).
class TT_con_agrupador_constas : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_agrupador_constas(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
