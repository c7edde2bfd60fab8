#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Indices Econômicos": every registered index. Callers
// register under "T_con_indice"; the key is CI_COD.
class TT_con_indice : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_indice(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
