#pragma once

#include "statements/BalanceteRevenuePage.h"

// The revenue page of "Layout 2": amounts "(valores em mil R$)" and a
// "POSIÇÃO" block whose seven lines are fixed texts.
class Tqr_balancete2a : public vkd::statements::BalanceteRevenuePage {
public:
    Tqr_balancete2a(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);
};
