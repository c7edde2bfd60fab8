#pragma once

#include "statements/uqr_fluxo.h"

// "Fluxo de Caixa (Resumido)": one line per day with its weekday, the
// day's four amounts, its balance and the running balance, and the totals
// of all but the running balance.
class Tqr_fluxo_resumido : public FluxoReport {
public:
    Tqr_fluxo_resumido(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    vkd::Money totals_[5];
};
