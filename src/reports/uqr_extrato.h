#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "reports/ExtratoRows.h"

class Tvkd_ext;

// Layout 1 of the bank statement: the movements of the period with the
// balance at the start of each date (every date while "Saldo a cada data"
// is ticked, the first one always), and the summary with the final balance
// and, for a reconciled bank, what is not reconciled yet and the balance
// the bank shows. The dialog's choices are read when the report runs.
class Tqr_extrato {
public:
    explicit Tqr_extrato(const Tvkd_ext& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void saldosBeforePrint(vkd::report::BandEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_ext& dialog_;
    vkd::Money running_;
    vkd::reports::extrato::ReconciliationTotals totals_;
    bool firstDate_ = true;
    // The columns of a movement's amount: type, state, value.
    vkd::report::RowColumns columns_{"C_TIPO", "M_STA", "M_VAL"};
    vkd::report::Element* balance_;    // saldos: sin
    vkd::report::Element* situation_;  // detalhes: sit, cre, deb
    vkd::report::Element* credit_;
    vkd::report::Element* debit_;
};
