#pragma once

#include "platform/report/Report.h"

// The graphic bank listing: every bank of every company, by code.
class Tqr_banco {
public:
    Tqr_banco();

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
};
