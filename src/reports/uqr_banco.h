#pragma once

#include "platform/report/Report.h"

// The graphic bank listing: the banks of the registry company, by code.
class Tqr_banco {
public:
    Tqr_banco();

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
};
