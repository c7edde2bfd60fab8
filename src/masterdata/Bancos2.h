#pragma once

#include "masterdata/LookupForm.h"

// "Consulta de Bancos": the banks of the registry company, or, for the
// companies whose name holds "QUENDARA" or "SOLPENT", the banks exclusive to
// the current company. Callers register under "T_banco2"; the key is B_CO.
class TT_banco2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_banco2(QWidget* parent = nullptr);

protected:
    void buildQuery(vkd::db::Query& q) override;
};
