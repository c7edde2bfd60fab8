#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaFigures.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaReads.h"

#include <map>

// The expense accounts of the day and month (without bank "047" and account
// "8000") against their forecast, with their share of the month's revenue
// ("% REC"), grouper lines and the page total.
class Tqr_caixa5 {
public:
    Tqr_caixa5(const vkd::statements::CaixaChoices& choices, vkd::statements::CaixaReads& reads);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::CaixaChoices& choices_;
    vkd::statements::CaixaReads& reads_;
    vkd::statements::AccountLine grouper_, page_;
    vkd::Money revenue_;
    // The labels the events fill ("% REC" and the four figures), and the
    // columns they read, found once.
    vkd::report::Element *v1_, *g1_, *t1_, *gc_, *gd_;
    vkd::statements::AccountFigureLabels v_, g_, t_;
    vkd::report::RowColumns columns_{"C_CO", "C_AGRUP", "AC_COD", "AC_DES", "DIA_P", "MES_P", "PREVISTO"};
};
