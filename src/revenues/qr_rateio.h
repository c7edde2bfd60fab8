#pragma once

#include "platform/report/Report.h"

// "Rateio": the day's split on one A4 page, a title band only.
class Tqr_rateio {
public:
    Tqr_rateio();

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
};
