#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

class Tvkd_doc_detalhes;

// "Documentos - Detalhes": principal, discount, interest, fine and net total
// per instalment (with the supplier's CNPJ, the bank and the description on a
// second line when asked), a footer per group whose principal is not zero,
// and the totals.
class Tqr_doc_detalhes {
public:
    static constexpr double kLineHeight = 16;    // designer units
    static constexpr double kTwoLineHeight = 28;

    explicit Tqr_doc_detalhes(const Tvkd_doc_detalhes& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void subsubBeforePrint(vkd::report::BandEvent& event);
    void subsubAfterPrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

    // Principal, discount, interest, fine.
    struct Sums {
        vkd::Money value, discounts, additions, advances;
        vkd::Money total() const { return value - discounts + additions - advances; }
    };

private:
    const Tvkd_doc_detalhes& dialog_;
    Sums group_, grand_;
};
