#pragma once

#include "statements/BalanceteRevenuePage.h"

// The revenue page of "Layout 2 (2019)": the cash conciliation of the
// dialog's "Posição" tab above the revenue table.
class Tqr_balancete3a : public vkd::statements::BalanceteRevenuePage {
public:
    Tqr_balancete3a(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

protected:
    void fillBlock() override;
};
