#pragma once

#include "statements/uqr_fluxo.h"

#include <array>

// "Fluxo de Caixa (Detalhado)": one line per item with its amount in its
// column, "TOTAL ATÉ ESTA DATA" after each day and the period's totals;
// the balances start from the dialog's opening balance.
class Tqr_fluxo_detalhado : public FluxoReport {
public:
    Tqr_fluxo_detalhado(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void subsubBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    void showTotals(vkd::report::Band& band, const char* prefix);
    vkd::Money totals_[4];
    // A line's amounts and their labels, found once: a month prints thousands.
    vkd::report::RowColumns values_{"F_VL1", "F_VL2", "F_VL3", "F_VL4"};
    std::array<vkd::report::Element*, 4> amounts_{};
};
