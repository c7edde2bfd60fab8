#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

class Tvkd_resumo_por_venc;

// "Resumo de Compromissos por Vencimento": per due date and account the net
// value of the instalments (TOTAL), of the paid ones (PAGOS) and what is
// still to pay (A PAGAR), a footer per due date and the grand totals. In the
// summarised layout only the footers print, each with its weekday. Built for
// one run.
class Tqr_resumo_por_venc {
public:
    explicit Tqr_resumo_por_venc(const Tvkd_resumo_por_venc& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void subsubBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_resumo_por_venc& dialog_;
    vkd::Money dayTotal_, dayPaid_, total_, paid_;
};
