#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vkd::statements {

// The four figures of a trial-balance row or total, in the order the pages
// hand them over (ro1..ro4, rn1..rn4).
struct Figures {
    Money monthReal, monthBudget, periodReal, periodBudget;

    bool isZero() const {
        return monthReal.isZero() && monthBudget.isZero() && periodReal.isZero() && periodBudget.isZero();
    }
    Figures& operator+=(const Figures& o) {
        monthReal += o.monthReal;
        monthBudget += o.monthBudget;
        periodReal += o.periodReal;
        periodBudget += o.periodBudget;
        return *this;
    }
    Figures& operator-=(const Figures& o) {
        monthReal -= o.monthReal;
        monthBudget -= o.monthBudget;
        periodReal -= o.periodReal;
        periodBudget -= o.periodBudget;
        return *this;
    }
    friend Figures operator+(Figures a, const Figures& b) { return a += b; }
    friend Figures operator-(Figures a, const Figures& b) { return a -= b; }
    friend bool operator==(const Figures&, const Figures&) = default;
};

// The choices of the dialog a run prints with, taken when the run starts.
struct TrialBalanceOptions {
    QString company;      // empresa_atual: the movements
    QString registry;     // empresa_cadastros: the banks (their month rows are the company's)
    QString companyName;  // nome_empresa without trailing blanks
    QDate date;           // dat: the competence day, the last of its month
    QDate periodFrom;     // dat1
    QDate periodTo;       // dat2
    bool groupBanks = false;  // agrup
    QString cashSummary = QStringLiteral("0");  // C_RE chosen: "0" Emissão Normal, "1" Não Emite

    QDate monthFrom() const { return QDate(date.year(), date.month(), 1); }
    QDate monthTo() const { return date; }
};

// The cash conciliation of the "Posição" tab.
struct Conciliation {
    QStringList labels;                // pa1..pa6
    Money revenue;                     // psaldo1
    std::array<Money, 4> notReceived{};  // nr01..nr04
    std::array<Money, 4> earlier{};      // r01..r04

    // psaldo2: the month's revenue less what is not received, plus the
    // receipts of earlier months.
    Money balance() const {
        Money b = revenue;
        for (Money m : notReceived) b -= m;
        for (Money m : earlier) b += m;
        return b;
    }
};

// The revenue and budget totals the revenue page sets for the pages after
// it (the four totals of unit Generic).
struct RevenueTotals {
    Money receitaMes;       // total_receita_mes
    Money receitaPeriodo;   // total_receita_periodo
    Money previstoMes;      // total_previsto_mes
    Money previstoPeriodo;  // total_previsto_periodo
};

// One run of the monthly trial balance: what the dialog held when it
// started, and what its pages hand to the pages after them. Every run starts
// from a new context, so no figure of an earlier run (or layout) carries over.
struct TrialBalanceRun {
    TrialBalanceOptions options;
    Conciliation conciliation;
    Figures operatingRevenue;     // ro1..ro4, written by the revenue page
    Figures nonOperatingRevenue;  // rn1..rn4, written by the revenue page
    Money s1;                     // month revenue less the operating month expense
    RevenueTotals totals;
};

}  // namespace vkd::statements
