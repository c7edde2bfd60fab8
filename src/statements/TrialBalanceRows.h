#pragma once

#include "statements/TrialBalanceReads.h"
#include "statements/TrialBalanceRun.h"

#include <QHash>
#include <QString>
#include <map>
#include <optional>

// The rules every page of the monthly trial balance shares, and the revenue
// and expense rows as the pages of every layout compute them.
namespace vkd::statements {

// A percentage cell: the figure (printed "#0.0"), or none, printed as a
// single blank.
using Percent = std::optional<Money>;
// value × 100 / basis; none when either is not above 0.
Percent percentOf(Money value, Money basis);
// "Mês Base:  Maio  de  2024".
QString monthLine(const QDate& date);
// Synthetic accounts have nothing but zeros after their two-character group
// ("5100", "51000"; not "51001", which belongs to "51000").
bool isSynthetic(const QString& code);

// The budget column of the month of `date`.
Money monthBudget(const TrialBalanceAccount& account, const QDate& date);
// January up to the month of `periodTo`; the first month of the range
// plays no part.
Money periodBudget(const TrialBalanceAccount& account, const QDate& periodTo);

// The revenue-totals step of every revenue page: the four totals start
// again, and the month's and the period's revenue are read.
void runRevenueTotalsStep(TrialBalanceRun& run, const TrialBalanceReads& reads);

// One printed row: its four figures and its two percentages.
struct TrialBalanceLine {
    Figures figures;
    Percent monthPercent;   // v1
    Percent periodPercent;  // v4
};

// The row of a revenue account; nothing when it did not move in the
// accumulated range (a row that moved only in the month is not printed).
// Percentages of the month's and the period's revenue.
std::optional<TrialBalanceLine> revenueLine(const TrialBalanceAccount& account,
                                            const QHash<QString, RealSums>& perAccount, const TrialBalanceRun& run);

// The row of an expense account: only synthetic accounts print, rolled up
// over every code of their two-character prefix; nothing when the roll-up
// did not move in the accumulated range. The month percentage is of the
// month basis, the period's of the period's revenue.
std::optional<TrialBalanceLine> expenseLine(const TrialBalanceAccount& account,
                                            const QHash<QString, RealSums>& perPrefix, Money monthBasis,
                                            const TrialBalanceRun& run);

// The sums of the revenue rows printed: operating (C_TIPO "1") and the rest.
// Each row's budgets also go into the run's budget totals.
struct RevenueSums {
    Figures operating, nonOperating;

    static bool isOperating(const TrialBalanceAccount& account) { return account.type == QStringLiteral("1"); }
    void add(const TrialBalanceAccount& account, const Figures& row, TrialBalanceRun& run) {
        add(isOperating(account), row, run);
    }
    // For pages that tell the operating rows by another rule.
    void add(bool operating, const Figures& row, TrialBalanceRun& run);
};

// The sums of the expense rows printed: all, operating (C_INV "N"), and the
// accounts the result lines take apart.
struct ExpenseSums {
    Figures overall, operating;
    std::map<QString, Figures> apart;  // "7300", "7400", "8500", "8600"

    static bool isOperating(const TrialBalanceAccount& account) { return account.inventory == QStringLiteral("N"); }
    void add(const TrialBalanceAccount& account, const Figures& row);
    Figures of(const QString& code) const;

    // "RESULTADO OPERACIONAL (*)": operating revenue less operating expense.
    Figures operatingResult(const TrialBalanceRun& run) const;
    // "RESULTADO LÍQUIDO": all revenue less operating expense, 7300 and 7400.
    Figures netResult(const TrialBalanceRun& run) const;
    // "RESULTADO FINAL": the net result less 8500 and 8600.
    Figures finalResult(const TrialBalanceRun& run) const;
    // "RESULTADO": the revenue and budget totals less the overall sums.
    Figures result(const TrialBalanceRun& run) const;
    // s1: the month's revenue less the operating month expense.
    Money monthBalance(const TrialBalanceRun& run) const;
};

}  // namespace vkd::statements
