#pragma once

#include "ledger/MonthRow.h"
#include "platform/core/Money.h"
#include "statements/CaixaPage.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <set>

namespace vkd::statements {

// The movement of one account on the report date and in its month up to
// that date, all banks, and without bank "047" and account "8000".
struct AccountMovement {
    Money day, month;
    Money dayOwn, monthOwn;  // without bank "047" and account "8000"
};

// The day and month movements of every account of the company, by trimmed
// account code, and the month's revenue: both from one grouped statement;
// the transfer accounts never.
struct AccountMovements {
    std::map<QString, AccountMovement> byAccount;
    // The revenue accounts (chart "001", C_RE "0") of every bank, "047" and
    // "8000" included, up to the date.
    Money monthRevenue;
};
AccountMovements accountMovements(const QString& company, const QDate& date);

// The forecast of every account of the chart for the date's month, days 1 to
// the date's day, by trimmed account code, in one statement.
std::map<QString, Money> accountForecasts(const QDate& date);

// What the revenue and expense pages of one run read: the chart, the
// account movements and forecasts of the current company and the date,
// each read at the first page that asks for it, once for both pages.
class AccountReads {
public:
    explicit AccountReads(QDate date) : date_(date) {}
    const std::map<QString, AccountMovement>& movements() { return read().byAccount; }
    Money monthRevenue() { return read().monthRevenue; }
    const std::map<QString, Money>& forecasts();
    const CaixaAccounts& accounts();

private:
    const AccountMovements& read();

    QDate date_;
    std::optional<AccountMovements> movements_;
    std::optional<std::map<QString, Money>> forecasts_;
    std::optional<CaixaAccounts> accounts_;
};

// The month rows of `company` (the current company, whose postings feed
// them) for the date's month, by trimmed bank code, in one statement.
std::map<QString, vkd::ledger::MonthRow> monthRows(const QString& company, const QDate& date);

// The trimmed codes of the registry company's banks, by trimmed bank grouper.
std::map<QString, std::set<QString>> banksByGrouper(const QString& registry);

// An account's (grouper's, page's) four figures: day, month, forecast to
// date and forecast minus month.
struct AccountLine {
    Money day, month, forecast, balance;
    bool isZero() const { return day.isZero() && month.isZero() && forecast.isZero() && balance.isZero(); }
    AccountLine& operator+=(const AccountLine& o);
};

// "% REC": part × 100 / revenue when both are above zero, else " ".
QString shareOfRevenue(Money part, Money revenue);

// One line of the bank position.
struct BankPosition {
    Money previous, inflows, outflows, transfers, final;
    bool isZero() const {
        return previous.isZero() && inflows.isZero() && outflows.isZero() && transfers.isZero() && final.isZero();
    }
    BankPosition& operator+=(const BankPosition& o);
};
// The position of one month row at the end of `day`: the day alone, or the
// month to date when `accumulated`.
BankPosition positionOf(const vkd::ledger::MonthRow& row, int day, bool accumulated);

}  // namespace vkd::statements
