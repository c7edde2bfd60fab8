#pragma once

#include "statements/TrialBalancePage.h"

#include <vector>

// Page 3 of layout 1: the expense accounts rolled up to their synthetic
// accounts, the operating total with the operating result after the
// operating accounts ("N"), and the closing lines after every other group.
// At its end the page leaves s1 in the run, whichever footers printed.
class Tqr_rec_e_desp3 : public vkd::statements::TrialBalancePage {
public:
    Tqr_rec_e_desp3(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);
    void RelatAfterPrint();

private:
    const vkd::statements::TrialBalanceAccount& account(const vkd::report::BandEvent& e) const;

    std::vector<vkd::statements::TrialBalanceAccount> accounts_;
    QHash<QString, vkd::statements::RealSums> sums_;
    vkd::Money basis_;
    vkd::statements::ExpenseSums totals_;
};
