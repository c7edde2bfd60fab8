#pragma once

#include "platform/report/Report.h"
#include "reports/ExtratoDays.h"

#include <vector>

class Tvkd_ext;

// Layout 2 of the bank statement: one line per day of the work table with
// its opening balance, credits, debits, transfers and closing balance. The
// dialog replaces the bank's work rows by these days in a transaction that
// holds the bank, so the table's rows of the period are the days it wrote:
// the report lists them as written rather than reading them back.
class Tqr_extrato2 {
public:
    Tqr_extrato2(const Tvkd_ext& dialog, std::vector<vkd::reports::extrato::Day> days);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);

private:
    const Tvkd_ext& dialog_;
    std::vector<vkd::reports::extrato::Day> days_;
};
