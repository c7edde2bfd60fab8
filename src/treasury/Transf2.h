#pragma once

#include "masterdata/LookupForm.h"

#include <QDate>

// "Consulta de Transferências": the transfers of the current company, on one
// date when the transfer form has one. Its one caller, the transfer form,
// registers under "T_transf2"; the key is T_DOC.
class TT_transf2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_transf2(QWidget* parent = nullptr);

    // The date the list is restricted to; invalid: every date.
    void setDate(const QDate& date) { date_ = date; }

protected:
    void buildQuery(vkd::db::Query& q) override;

private:
    QDate date_;
};
