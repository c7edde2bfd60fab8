#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

class Tvkd_docum;

// "Documentos (Compromissos)": one line per instalment with its net value, a
// footer per group of the chosen order (none for a group that sums to zero)
// and the grand total. The dialog's choices are read when the report runs.
class Tqr_docum {
public:
    explicit Tqr_docum(const Tvkd_docum& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void subsubBeforePrint(vkd::report::BandEvent& event);
    void subsubAfterPrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_docum& dialog_;
    vkd::Money subtotal_, total_;
    // The detail's boxes every row fills, found once.
    vkd::report::Element* indice_ = nullptr;
    vkd::report::Element* fornec_ = nullptr;
    vkd::report::Element* valor_ = nullptr;
};
