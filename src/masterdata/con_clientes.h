#pragma once

#include "masterdata/LookupForm.h"

class QTabBar;

// "Consulta de Clientes": the clients of the registry company from the
// letter of the chosen tab on ("M" lists M to Z). Callers register under
// "T_con_cliente"; the key is C_COD.
class TT_con_cliente : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_con_cliente(QWidget* parent = nullptr);

    QTabBar* TabSet1;  // "A" .. "Z"

    void FormActivate() override;
    void TabSet1Click();

protected:
    void buildQuery(vkd::db::Query& q) override;
};
