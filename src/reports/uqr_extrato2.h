#pragma once

#include "platform/report/Report.h"

class Tvkd_ext;

// Layout 2 of the bank statement: one line per day of the work table with
// its opening balance, credits, debits, transfers and closing balance. The
// dialog fills the work rows, in the transaction in which this report reads
// them.
class Tqr_extrato2 {
public:
    explicit Tqr_extrato2(const Tvkd_ext& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);

private:
    const Tvkd_ext& dialog_;
};
