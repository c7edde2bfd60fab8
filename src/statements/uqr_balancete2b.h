#pragma once

#include "statements/TrialBalancePage.h"

#include <vector>

// The expense page of both layout 2 layouts: the expense accounts rolled up
// to their synthetic accounts, one set of sums for every printed row; after
// the operating accounts ("N") the totals, the operating result and the
// result, after the "S" accounts the net result, and at the end the final
// result (red when negative).
class Tqr_balancete2b : public vkd::statements::TrialBalancePage {
public:
    Tqr_balancete2b(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    // Footer of QRGroup1: prints after the "N" accounts only.
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    // Footer of QRGroup2: runs after every group and sets the final result;
    // prints after the "S" accounts only.
    void QRBand4BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::TrialBalanceAccount& account(const vkd::report::BandEvent& e) const;
    // The revenue of the run: operating and non-operating.
    vkd::statements::Figures revenue() const;
    void setFinalResult(const vkd::statements::Figures& f);

    std::vector<vkd::statements::TrialBalanceAccount> accounts_;
    QHash<QString, vkd::statements::RealSums> perPrefix_;
    vkd::Money monthBasis_;
    vkd::Money periodExpense_;
    vkd::statements::Figures sums_;
};
