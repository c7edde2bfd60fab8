#pragma once

#include "masterdata/LookupForm.h"

class TDataEdit;

// "Consulta de Notas Fiscais": the invoices of warehouse "001" entered in a
// period, from the "Consultas" menu.
class TT_notas2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_notas2(QWidget* parent = nullptr);

    TDataEdit* ci;  // first entry date
    TDataEdit* cf;  // last entry date

    void FormActivate() override;
    void ciExit();

protected:
    void buildQuery(vkd::db::Query& q) override;
    void closeEvent(QCloseEvent* event) override;
};
