#pragma once

#include "masterdata/LookupForm.h"

class QComboBox;

// "Consulta Municípios": the suite's municipalities (PROMUNICIPIO), those of
// the state chosen in `uf` ("RJ" at first) or all of them with "<todos>".
// Callers register under "T_municipios"; the key is M_CODIGO.
class TT_municipios : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_municipios(QWidget* parent = nullptr);

    QComboBox* uf;

protected:
    void buildQuery(vkd::db::Query& q) override;
};
