#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

class Tvkd_analit;

// "Analítico de Despesas": the movements account by account, with the
// account subtotals (while "Totalizar por Conta" is ticked), the grouper
// subtotals and the revenue, expense and overall totals. The dialog's
// choices are read when the report runs.
class Tqr_analit {
public:
    explicit Tqr_analit(const Tvkd_analit& dialog);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void grupo_aBeforePrint(vkd::report::BandEvent& event);
    void total_grupoBeforePrint(vkd::report::BandEvent& event);
    void resumoBeforePrint(vkd::report::BandEvent& event);

private:
    const Tvkd_analit& dialog_;
    vkd::Money account_, grouper_, revenue_, expense_;
};
