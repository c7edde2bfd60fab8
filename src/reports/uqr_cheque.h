#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "reports/ChequeSelection.h"

#include <vector>

class Tvkd_cheque;

// "Cheques Emitidos": one line per cheque of the dialog's bank and period;
// in the analytic layout with the name of its first instalment's supplier
// and the payment date, in the summary layout with the suppliers of all its
// instalments; the total at the end. Built for one run.
class Tqr_cheque {
public:
    explicit Tqr_cheque(const Tvkd_cheque& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void DetailBand1BeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_cheque& dialog_;
    std::vector<vkd::reports::IssuedCheque> cheques_;
    vkd::Money total_;
};
