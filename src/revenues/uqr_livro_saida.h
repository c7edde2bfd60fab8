#pragma once

#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <QString>
#include <array>
#include <vector>

// The output register book of the current company over a period of days:
// pages numbered on from a first page, the five amounts carried from page
// to page, and the totals per fiscal code after the last line.
class Tqr_livro_saida {
public:
    Tqr_livro_saida();

    vkd::report::Report Relat;

    // What the dialog fills before the report runs: the title, the period
    // ("dd/mm/yyyy") and the number of the first page.
    QString cabec;
    QString dat1, dat2;
    int pag = 1;

    void RelatBeforePrint(vkd::report::ReportEvent& event);
    void tituloBeforePrint(vkd::report::BandEvent& event);
    void detalhesBeforePrint(vkd::report::BandEvent& event);
    void sumarioBeforePrint(vkd::report::BandEvent& event);
    void resumoBeforePrint(vkd::report::BandEvent& event);

    // Accounting value, base, tax, exempt, other.
    using Amounts = std::array<vkd::Money, 5>;

private:
    struct CodeTotal {
        QString code;
        Amounts amounts{};
    };

    // The five values of a row as they count: cut to cents when above zero.
    static Amounts currentValues(const vkd::report::BandEvent& e);

    Amounts running_{};
    std::vector<CodeTotal> perCode_;
    int pg_ = 1;
    vkd::Money carried_[5];
};
