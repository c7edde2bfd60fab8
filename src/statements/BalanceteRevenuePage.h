#pragma once

#include "statements/TrialBalancePage.h"

#include <vector>

namespace vkd::statements {

// The revenue page of layout 2: the heading, a block of the page's own, the
// revenue accounts by trial-balance group and the total of the revenue.
// Groups "1" and "2" are the operating revenue (the footer of "2" shows both),
// any other group the non-operating; the two go into the run for the expense
// page.
class BalanceteRevenuePage : public TrialBalancePage {
public:
    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

    static bool isOperating(const QString& group);
    // The caption of a group's footer.
    static QString groupCaption(const QString& group);

protected:
    // `thousands`: the heading carries "(valores em mil R$)". The block
    // takes `blockHeight` mm of the title band from blockTop().
    BalanceteRevenuePage(TrialBalanceRun& run, const TrialBalanceReads& reads, bool thousands, double blockHeight);

    vkd::report::Band& title() const { return *title_; }
    double blockTop() const { return blockTop_; }
    // Fills the block when the page starts.
    virtual void fillBlock() {}

private:
    const TrialBalanceAccount& account(const vkd::report::BandEvent& e) const;

    vkd::report::Band* title_ = nullptr;
    double blockTop_ = 0;
    std::vector<TrialBalanceAccount> accounts_;
    QHash<QString, RealSums> sums_;
    RevenueSums groups_;
};

}  // namespace vkd::statements
