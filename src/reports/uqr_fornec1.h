#pragma once

#include "platform/report/Report.h"

class Tvkd_forn;

// The simple supplier listing: one line per supplier.
class Tqr_fornec1 {
public:
    explicit Tqr_fornec1(const Tvkd_forn& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);

private:
    const Tvkd_forn& dialog_;
};
