#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"
#include "reports/ListingPage.h"
#include "statements/CashFlowRun.h"

#include <vector>

class Tvkd_fluxo;

// What both cash-flow report forms share: A4 portrait, the page header
// with the period (`cabec`), "VALORES" over the value heads, the title band
// with "SALDO ANTERIOR" (`sa`), and the run's work rows as data, the
// columns the form prints made into rows on a thread of their own while
// the sheets before are laid out. The amount labels show an amount only
// when it is not zero.
class FluxoReport {
public:
    vkd::report::Report Relat;

protected:
    FluxoReport(const Tvkd_fluxo& dialog, vkd::statements::CashFlowResult run, const QString& title,
                const std::vector<vkd::reports::ListingColumn>& heads, double valuesFrom, QStringList columns);

    // The header's run-time texts and the opening balance.
    void fillHeader();
    // A right-aligned amount label under the head of `field`.
    vkd::report::Element& amountLabel(vkd::report::Band& band, const QString& name, const QString& field, double top = 0.5);
    static void showIfNotZero(vkd::report::Band& band, const QString& name, vkd::Money value);
    static void showIfNotZero(vkd::report::Element& label, vkd::Money value);

    const Tvkd_fluxo& dialog_;
    std::vector<vkd::reports::ListingColumn> heads_;
    vkd::statements::CashFlowResult run_;
    QStringList columns_;
};
