#pragma once

#include "platform/report/Report.h"

class Tcpd_comprovante;

// "Comprovante de Pagamento": one receipt per paid instalment of the
// dialog's bank and payment period, two to an A4 sheet: the document, the
// supplier, the bank, the values with the instalment's net total, and empty
// boxes for the bar code and the bank's authentication.
class Tqr_comprovante {
public:
    static constexpr double kBandHeight = 133.1;  // mm: two receipts a sheet
    static constexpr double kBandWidth = 190;

    explicit Tqr_comprovante(const Tcpd_comprovante& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);

private:
    const Tcpd_comprovante& dialog_;
};
