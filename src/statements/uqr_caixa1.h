#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaPage.h"

namespace vkd::statements {
class CaixaReads;
}

// The day's movements bank by bank, the banks by class (`B_NE`): each class
// begins a sheet, and an exclusive bank ("E") shows its difference. Left out
// of the job when the day has no movement.
class Tqr_caixa1 {
public:
    Tqr_caixa1(const vkd::statements::CaixaChoices& choices, vkd::statements::CaixaReads& reads);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void QRGroup1BeforePrint(vkd::report::BandEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    const vkd::statements::CaixaChoices& choices_;
    vkd::statements::CaixaReads& reads_;
    vkd::Money inflows_, outflows_;
    QString class_;
    bool firstBank_ = true;
    // The labels the events fill, and the columns they read, found once.
    vkd::report::Element *age_, *con_, *fornec_, *ent_, *sai_, *tent_, *tsai_, *tdif_;
    vkd::report::RowColumns columns_;
};
