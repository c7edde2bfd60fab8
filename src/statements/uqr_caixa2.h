#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaPage.h"

namespace vkd::statements {
class CaixaReads;
}

// The day's transfers between banks, with the names of the registry
// company's banks and their total. Left out of the job without transfers.
class Tqr_caixa2 {
public:
    Tqr_caixa2(const vkd::statements::CaixaChoices& choices, vkd::statements::CaixaReads& reads);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::CaixaChoices& choices_;
    vkd::statements::CaixaReads& reads_;
    vkd::Money total_;
    vkd::report::Element* tot_;
    vkd::report::RowColumns columns_{"T_VAL"};
};
