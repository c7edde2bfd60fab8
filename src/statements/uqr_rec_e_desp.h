#pragma once

#include "statements/TrialBalancePage.h"

#include <QHash>

// Page 1 of layout 1: the balance of every bank of the registry company at
// the end of the competence day, with its total, and beside the first four
// banks listed the day's economic indicators and inflation indices.
class Tqr_rec_e_desp : public vkd::statements::TrialBalancePage {
public:
    Tqr_rec_e_desp(vkd::statements::TrialBalanceRun& run, const vkd::statements::TrialBalanceReads& reads);

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    QHash<QString, vkd::ledger::MonthRow> monthRows_;
    vkd::statements::Indicators indicators_;
    vkd::Money total_;
    int listed_ = 0;  // bank rows printed so far
};
