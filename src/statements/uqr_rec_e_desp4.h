#pragma once

#include "statements/TrialBalancePage.h"

// The statement page of layout 1 ("DEMONSTRATIVO QUOVANTILA"): the month's
// net result of this run less what the card operators, the voucher operator
// and the payroll have not cleared in the month's last days, plus what they
// cleared of the month before. One detail band, for the current company's
// row of the company registry; without it only the title prints.
class Tqr_rec_e_desp4 : public vkd::statements::TrialBalancePage {
public:
    Tqr_rec_e_desp4(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
};
