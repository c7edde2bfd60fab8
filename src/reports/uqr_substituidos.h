#pragma once

#include "platform/report/Report.h"
#include "reports/DocumentSelection.h"

class Tvkd_doc_substituidos;

// "Documentos x Substituidos": each instalment with, beside it, the
// instalments of its supplier that it substitutes (number, instalment,
// value), the band as tall as their lines. No groups, no totals.
class Tqr_substituidos {
public:
    // Designer units: the band of none or one substituted instalment, and
    // per line of the memos.
    static constexpr double kBandHeight = 15;
    static constexpr double kMemoLine = 11;

    explicit Tqr_substituidos(const Tvkd_doc_substituidos& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);

    // The band's height in designer units for `n` substituted instalments.
    static double bandHeight(int n);

private:
    const Tvkd_doc_substituidos& dialog_;
    vkd::reports::SubstitutedInstalments substituted_;
};
