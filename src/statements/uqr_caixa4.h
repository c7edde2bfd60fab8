#pragma once

#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaFigures.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaReads.h"

#include <array>
#include <map>

// The revenue accounts of the day and month against their forecast, with
// grouper lines and the page total; for VELRA the day's fleet per line
// prefix ("FROTA"). Begins a new sheet.
class Tqr_caixa4 {
public:
    static constexpr int kSlots = 50;

    Tqr_caixa4(const vkd::statements::CaixaChoices& choices, vkd::statements::CaixaReads& reads);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void QRBand4BeforePrint(vkd::report::BandEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void por_tipoBeforePrint(vkd::report::BandEvent& event);
    void QRBand2BeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

    // A line prefix (up to 5 characters) and the vehicles counted under it.
    struct Slot {
        QString prefix;
        int count = 0;
    };

private:
    void countFleet();

    const vkd::statements::CaixaChoices& choices_;
    vkd::statements::CaixaReads& reads_;
    vkd::statements::AccountLine grouper_, type_, page_;
    std::array<Slot, kSlots> slots_;
    int fleet_ = 0;
    bool velra_ = false;  // the company's, at the run's start
    // The labels the events fill, and the columns they read, found once.
    vkd::report::Element *v0_, *g0_, *gc_, *gd_;
    vkd::statements::AccountFigureLabels v_, g_, t_;
    vkd::report::RowColumns columns_{"C_COD2", "C_AGRUP", "AC_COD", "AC_DES", "DIA", "MES", "PREVISTO"};
};
