#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vkd::db {
class Connection;
}

// Layout 2 of the bank statement: one line per day with its opening
// balance, credits, debits, transfers and closing balance from the month
// rows of the current company, kept in the work table VKDEXTRATO_TEMP2 of
// the registry company and bank.
namespace vkd::reports::extrato {

struct Day {
    QDate date;
    int seq = 0;  // from 1 within the run
    Money opening, credits, debits, transfers;

    Money closing() const { return opening + credits - debits + transfers; }
};

// The days from `from` to `to`, each from the month row of its own month
// (`company` and bank), the month rows read in one statement. A day whose
// month has no row opens at 0 with nothing moved. None when `from` is after
// `to`.
std::vector<Day> statementDays(db::Connection& connection, const QString& company, const QString& bank,
                               const QDate& from, const QDate& to);

// Locks the bank's row until the transaction ends, so that two statements
// of one bank wait for each other rather than mix their work rows. False
// when the bank is not registered for `registry`. Inside a transaction.
bool lockBank(db::Connection& connection, const QString& registry, const QString& bank);

// The work rows of the registry company and bank, removed.
void deleteWorkRows(db::Connection& connection, const QString& registry, const QString& bank);
// lockBank and deleteWorkRows in one round trip. False when the bank is not
// registered: the caller's transaction is then to be rolled back.
bool lockAndClear(db::Connection& connection, const QString& registry, const QString& bank);
// lockAndClear with statementDays read in the same round trip; nothing when
// the bank is not registered (the transaction to be rolled back).
std::optional<std::vector<Day>> lockClearAndReadDays(db::Connection& connection, const QString& registry,
                                                     const QString& company, const QString& bank, const QDate& from,
                                                     const QDate& to);
// The days into the work table, in as few statements as the server allows.
void insertWorkRows(db::Connection& connection, const QString& registry, const QString& bank,
                    const std::vector<Day>& days);

}  // namespace vkd::reports::extrato
