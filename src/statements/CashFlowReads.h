#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::statements {

// One line of a cash-flow day: a movement's text, or a client's or
// supplier's code and name; its document and amount.
struct CashFlowItem {
    QString code;  // empty for a movement
    QString name;
    QString document;
    Money amount;

    // The text's 27 characters: the movement's text, or the code (6), a
    // blank and the name cut to 20.
    QString shortText() const;
    // The work row's F_DES: the movement's text, or the code, a blank and
    // the whole name.
    QString fullText() const;
};

// What the cash-flow report reads of one day of the company.
struct CashFlowDay {
    std::vector<CashFlowItem> received;     // movements on revenue accounts, no "000T"
    std::vector<CashFlowItem> openInvoices;  // billing invoices due, status "A"
    Money settledInvoices;                   // billing invoices due, any other status, not integrated
    std::vector<CashFlowItem> forecasts;     // forecast revenue of the day
    std::vector<CashFlowItem> paid;          // movements on expense accounts, no "999T"
    std::vector<CashFlowItem> openDocuments;  // payable documents due, unpaid and not substituted, at their net

    static Money sum(const std::vector<CashFlowItem>& items);
};

using CashFlowDays = std::map<QDate, CashFlowDay>;

// Every line of a day, or only what its totals need: then every source
// comes summed per day in one read (an item each, without texts).
enum class Detail { Items, Totals };

// The company's days from `first` to `last` that have anything, each
// source read once for the whole period (every value bound, dates as
// dates) and merged by day. Forecasts are named from the client of the
// registry company; one without a client row still counts.
std::map<QDate, CashFlowDay> readCashFlow(db::Connection& connection, const QString& company,
                                          const QString& registry, const QDate& first, const QDate& last,
                                          Detail detail = Detail::Items);

}  // namespace vkd::statements
