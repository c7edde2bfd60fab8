#pragma once

#include "ledger/MonthRow.h"
#include "platform/report/Report.h"
#include "statements/CaixaChoices.h"
#include "statements/CaixaFigures.h"
#include "statements/CaixaPage.h"

namespace vkd::statements {
class CaixaReads;
}

#include <array>
#include <map>
#include <set>

// The position of the registry company's banks (or of the bank groupers) at
// the end of the day: previous balance, inflows, outflows, transfers and
// final balance, the day alone or the month to date.
class Tqr_caixa3 {
public:
    Tqr_caixa3(const vkd::statements::CaixaChoices& choices, vkd::statements::CaixaReads& reads);

    vkd::report::Report Relat;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void QRBand3BeforePrint(vkd::report::BandEvent& event);

private:
    void readBanks();

    const vkd::statements::CaixaChoices& choices_;
    vkd::statements::CaixaReads& reads_;
    std::map<QString, vkd::statements::BankPosition> positions_;  // by trimmed bank code
    std::map<QString, std::set<QString>> grouperBanks_;
    vkd::statements::BankPosition totals_;
    // The labels the events fill, and the columns they read, found once.
    vkd::report::Element *banco1_, *banco2_;
    std::array<vkd::report::Element*, 5> v_, t_;
    vkd::report::RowColumns columns_{"CODIGO", "DESCRICAO"};
};
