#pragma once

#include "ledger/MonthRow.h"
#include "platform/core/Money.h"
#include "statements/CaixaPage.h"

#include <QDate>
#include <QString>
#include <map>
#include <set>

namespace vkd::db {
class Query;
}

namespace vkd::statements {

// What the revenue and expense pages of one run read, from one statement:
// the chart ("001", C_RE "0") as CaixaAccounts gives it, each row with the
// columns its page prints, heads and groups by, and as Money its account's
// movement of `company` (the transfer accounts never) on the report date
// and in its month up to that date (revenue: DIA, MES; expense: without
// bank "047" and account "8000", DIA_P, MES_P) and its forecast for the
// date's month, days 1 to the date's day (PREVISTO); and the month's
// revenue of every bank, "047" and "8000" included, up to the date.
struct AccountFigures {
    CaixaAccounts accounts;
    Money monthRevenue;
};
// The statement of the account figures on `q`, to be opened; what its
// open result gives.
void prepareAccountFigures(vkd::db::Query& q, const QString& company, const QDate& date);
AccountFigures readAccountFigures(vkd::db::Query& q);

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
// A month row's figures up to a day: its opening, the days before it and the
// day itself, per family (deposits, withdrawals, transfers).
struct MonthToDay {
    Money opening;
    Money before[3], day[3];
};
// The position at the end of the day: the day alone, or the month to date
// when `accumulated`.
BankPosition positionOf(const MonthToDay& m, bool accumulated);
BankPosition positionOf(const vkd::ledger::MonthRow& row, int day, bool accumulated);

}  // namespace vkd::statements
