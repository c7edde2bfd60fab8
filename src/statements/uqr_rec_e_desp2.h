#pragma once

#include "statements/TrialBalancePage.h"

#include <vector>

// Page 2 of layout 1: the revenue accounts, realised against budget for the
// month and the accumulated range, with the operating and the non-operating
// totals that the expense page takes from the run.
class Tqr_rec_e_desp2 : public vkd::statements::TrialBalancePage {
public:
    Tqr_rec_e_desp2(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::TrialBalanceAccount& account(const vkd::report::BandEvent& e) const;

    std::vector<vkd::statements::TrialBalanceAccount> accounts_;
    QHash<QString, vkd::statements::RealSums> sums_;
    vkd::statements::RevenueSums groups_;
};
