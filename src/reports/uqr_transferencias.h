#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

class Tvkd_transferencias;

// "Transferências entre Bancos": the transfers of the current company in
// the dialog's period with the names of the receiving and the paying bank,
// and their total. A4 landscape. Built for one run.
class Tqr_transferencias {
public:
    explicit Tqr_transferencias(const Tvkd_transferencias& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_transferencias& dialog_;
    vkd::Money total_;
};
