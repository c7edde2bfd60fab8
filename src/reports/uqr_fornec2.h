#pragma once

#include "platform/report/Report.h"

class Tvkd_forn;

// The complete supplier listing: one block per supplier with its address
// and contacts.
class Tqr_fornec2 {
public:
    explicit Tqr_fornec2(const Tvkd_forn& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);

private:
    const Tvkd_forn& dialog_;
};
