#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Feriados": every holiday. Callers register under
// "T_con_feriado"; the key is F_DA, as a date text.
class TT_con_feriado : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_feriado(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
