#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace vkd::db {
class Connection;
class Query;
}  // namespace vkd::db

namespace vkd::revenues {

// What the cash-flow grid reads of one month, each kind in one statement
// whatever the month's days.
struct CashFlowMonth {
    struct Bank {
        QString code;
        QString name;
        Money opening;  // S_SAL; 0 without a month row
    };
    QHash<QDate, Money> inflow;   // the day's movements on revenue accounts
    QHash<QDate, Money> outflow;  // on expense accounts
    std::array<Money, 31> forecast{};  // VKDCONTA_PREVISTO of the month, by day number
    std::vector<Bank> banks;      // marked for the cash flow, by code

    // The day's actual inflow, or its forecast when it has none.
    Money inflowOrForecast(const QDate& day) const;
    Money inflowOrForecast(const QDate& first, const QDate& last) const;
    Money outflowOf(const QDate& day) const { return outflow.value(day); }
};

// `company` keys the movements and the month rows (balances),
// `registryCompany` the banks.
CashFlowMonth readCashFlowMonth(db::Connection& connection, const QString& company, const QString& registryCompany,
                                const QDate& first);

class OpenPayables;
// The same, and the open payables due in [from, to] into `payables`, all in
// one exchange with the server.
CashFlowMonth readCashFlowMonth(db::Connection& connection, const QString& company, const QString& registryCompany,
                                const QDate& first, OpenPayables& payables, const QDate& from, const QDate& to);

// One line of open payables in a period: the supplier (or the description
// of "F-0003") cut to 15, and the net of the group.
struct PayableLine {
    QString label;
    Money net;
};

// The open documents due in a span of days, read once grouped by due date
// and the grid's grouping; any period inside the span is summed in memory.
class OpenPayables {
public:
    // The read, and the documents it found; sent by readCashFlowMonth.
    static void prepare(db::Query& q, const QString& company, const QDate& from, const QDate& to);
    static OpenPayables take(db::Query& q);

    // The period's groups in the grid's order, those whose net is above zero.
    std::vector<PayableLine> between(const QDate& from, const QDate& to) const;

private:
    // D_CON, D_FOR, F_NO, D_DES
    using Group = std::tuple<QString, QString, QString, QString>;
    std::map<QDate, std::map<Group, Money>> byDueDate_;
};

}  // namespace vkd::revenues
