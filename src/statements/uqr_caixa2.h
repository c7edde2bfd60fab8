#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"

// The day's transfers between banks, with the names of the registry
// company's banks and their total. Left out of the job without transfers.
class Tqr_caixa2 {
public:
    explicit Tqr_caixa2(const vkd::statements::CaixaChoices& choices);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::CaixaChoices& choices_;
    vkd::Money total_;
};
