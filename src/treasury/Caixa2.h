#pragma once

#include "masterdata/LookupForm.h"

#include <QDate>

class QLabel;
class TDataEdit;

// "Consulta Disponibilidade Diária": the current company's movements of a
// period, without the transfer pseudo-accounts ("000T", "999T") and the
// revenue rows of bank "REC", except the ticket-office import's, listed
// under the bank their records put them into. Its caller, the availability
// form, registers letter "A" under "T_caixa2"; from the "Consultas" menu
// ("Z") "&Ok" only closes. One use.
class TT_caixa2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TT_caixa2(QWidget* parent = nullptr);

    TDataEdit* dat1;  // "Data Inicial:"
    TDataEdit* dat2;  // "Data Final:"
    QLabel* dat;      // hidden: the reference date the opener hands over

    // The date both period fields take at the first activation (today unless
    // the opener gives one).
    void setReferenceDate(const QDate& date);

    void FormActivate() override;
    void datExit();

protected:
    void buildQuery(vkd::db::Query& q) override;

private:
    bool firstActivation_ = true;
};
