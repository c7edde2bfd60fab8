#pragma once

#include "ledger/MonthRow.h"
#include "platform/core/Money.h"
#include "statements/TrialBalanceRun.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::statements {

// A row of the chart of accounts as the trial balance lists it.
struct TrialBalanceAccount {
    QString code;         // C_CO, without trailing blanks
    QString description;  // C_DE
    QString type;         // C_TIPO
    QString inventory;    // C_INV: "N" operating expense, "S", "T"
    QString balanceGroup;  // C_BALANCO: "1" operating, "2" financial, other non-operating revenue
    std::array<Money, 12> budget{};  // C_PR (January), C_PR2 .. C_PR12
};

// The realised sums of one key (an account, or a prefix of account codes)
// over the month range and over the accumulated range.
struct RealSums {
    Money month;
    Money period;
};

// A bank of the registry company as page 1 lists it.
struct TrialBalanceBank {
    QString code;         // B_CO
    QString description;  // B_DE
};

// The economic indicators and inflation indices of one day (VKDINDIC).
struct Indicators {
    std::array<Money, 5> indicators{};  // I_IND1 .. I_IND5
    std::array<Money, 5> inflation{};   // I_INF1 .. I_INF5
};

// One account the company moved from the first day of the month range or
// the accumulated one to the last of either, with its sums over each range
// and what the pages tell the accounts apart by.
struct MovedAccount {
    QString code;   // M_CON, without trailing blanks
    QString group;  // its first two characters, without trailing blanks
    bool chosen = false;   // a chart row of the chosen C_RE
    bool revenue = false;  // ... and of a revenue type
    bool expense = false;  // ... and of the expense type
    bool basis = false;    // a chart row of the month basis (any C_RE)
    RealSums sums;
};

// What the trial-balance pages read, each as one bounded statement: the
// movements of the two ranges in one grouped read per run, from which every
// sum, total and basis of every page comes; the chart's revenue and expense
// lists in one read; the banks, the month rows of the month and the day's
// indicators once each. Every value is
// bound; the dates are compared as dates.
class TrialBalanceReads {
public:
    explicit TrialBalanceReads(db::Connection& connection) : connection_(connection) {}

    // Revenue of the month and of the accumulated range: revenue accounts of
    // the chosen C_RE (a NULL C_TIPO is revenue, ledger/AccountType.h).
    //
    // The transfer pseudo-accounts ("000T", "999T") are in no read here:
    // not in the lists, the sums, the totals nor the bases.
    RealSums revenueTotals(const TrialBalanceOptions& o) const;

    // Chart rows (chart company "001") of the revenue list (C_TIPO other than
    // "3", a type not filled in last) or of the expense list (C_TIPO "3"),
    // both of the chosen C_RE; in the order of their page.
    std::vector<TrialBalanceAccount> revenueAccounts(const TrialBalanceOptions& o) const;
    // The revenue list by trial-balance group (C_BALANCO, an empty group
    // last) instead of by type.
    std::vector<TrialBalanceAccount> revenueAccountsByGroup(const TrialBalanceOptions& o) const;
    std::vector<TrialBalanceAccount> expenseAccounts(const TrialBalanceOptions& o) const;

    // The realised sums per account code, over accounts of the chosen C_RE.
    QHash<QString, RealSums> sumsPerAccount(const TrialBalanceOptions& o) const;
    // The realised sums per two-character prefix of the account code, over
    // every movement of the company whatever its account's attributes.
    QHash<QString, RealSums> sumsPerPrefix(const TrialBalanceOptions& o) const;
    // The month basis of the expense percentages: the month's movements on
    // operating accounts (C_INV "N") whose first four characters lie from
    // "5100" to "8099".
    Money expenseBasis(const TrialBalanceOptions& o) const;
    // The accumulated range's movements on expense accounts of the chosen C_RE.
    Money expenseTotal(const TrialBalanceOptions& o) const;

    // The registry company's banks, by grouper and code or by code.
    std::vector<TrialBalanceBank> banks(const TrialBalanceOptions& o) const;
    // The current company's month rows of the month of `date`, by bank.
    QHash<QString, ledger::MonthRow> monthRows(const TrialBalanceOptions& o) const;
    // The indicators of the competence day, when there is a row for it.
    std::optional<Indicators> indicators(const QDate& day) const;

    // The accounts moved over the span of both ranges: read once for the
    // company, the C_RE and the ranges of `o`, and again only when one of
    // them changes.
    const std::vector<MovedAccount>& moved(const TrialBalanceOptions& o) const;

    // For pages that read books of their own in the run's transaction.
    db::Connection& connection() const { return connection_; }

private:
    enum class Order { ByType, ByGroup };
    // The chart's revenue list (in `order`) and expense list, read together
    // once per C_RE; a revenue list asked in another order is read again.
    struct Chart {
        QString cashSummary;
        Order revenueOrder;
        std::vector<TrialBalanceAccount> revenue, expense;
    };
    const Chart& chart(const TrialBalanceOptions& o, std::optional<Order> revenueOrder) const;
    Chart readChart(const TrialBalanceOptions& o, Order revenueOrder) const;
    std::vector<MovedAccount> readMoved(const TrialBalanceOptions& o) const;

    struct Moved {
        QString company, cashSummary;
        QDate monthFrom, monthTo, periodFrom, periodTo;
        std::vector<MovedAccount> accounts;
        bool isFor(const TrialBalanceOptions& o) const;
    };

    db::Connection& connection_;
    mutable std::optional<Chart> chart_;
    mutable std::optional<Moved> moved_;
};

}  // namespace vkd::statements
