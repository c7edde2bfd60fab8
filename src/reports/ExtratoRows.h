#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vkd::db {
class Connection;
class Query;
}  // namespace vkd::db

// What the bank statement reads: its bank, the balance it starts from, its
// movements and the reconciliation totals. Banks are those of the registry
// company; movements and the month rows they feed those of the current
// company.
namespace vkd::reports::extrato {

struct Bank {
    QString name;     // B_DE
    bool reconciled;  // B_CONCILIA "S"
};

// The bank `code` of the registry company `registry`, or nothing.
std::optional<Bank> findBank(db::Connection& connection, const QString& registry, const QString& code);

// The balance at the start of `day`: S_SAL plus the deposits, minus the
// withdrawals, plus the transfers of days 1 to day - 1 of the month row of
// `company` and `bank` (on day 1 S_SAL alone); 0 without a month row.
Money openingBalance(db::Connection& connection, const QString& company, const QString& bank, const QDate& day);

// The movements a statement lists.
struct Selection {
    QString company;  // M_EMP: the current company
    QString bank;
    QDate from, to;   // M_DAT, both inclusive
};

// Opens the movements of the selection in states "0" and "1" (returned and
// cancelled ones are in no listing and no total), each with its account's
// C_TIPO, by M_EMP, M_DAT, M_BAN, M_CON, M_CHE, M_DOC. A movement whose
// account is not in the chart (company "001") is left out, and none is read
// twice. The ticket-office import's "REC" rows that its records put into
// this bank's day columns are the bank's movements too, by their records
// (ledger/ImportedRevenue.h), as the month row counts them.
void openMovements(db::Query& query, const Selection& selection);
// openMovements, with the opening balance of the selection's first day
// (openingBalance) read in the same round trip.
Money openWithOpening(db::Query& movements, const Selection& selection);

// A movement of an account with this C_TIPO takes from the balance.
bool isDebit(const QString& tipo);
// The running balance after a movement.
Money afterMovement(Money balance, const QString& tipo, Money amount);
// The situation of M_STA as the graphic layout shows it: "" (pending),
// "Ok", "Dev", "Can".
QString situation(const QString& state);

// The totals of layout 1's reconciliation summary.
struct ReconciliationTotals {
    Money depositsPending;   // credits in state "0"
    Money chequesPending;    // debits in state "0"
    Money chequesReturned;   // debits in state "2"
    Money chequesCancelled;  // debits in state "3"

    void add(bool debit, const QString& state, Money amount);
    // What the bank shows: the balance less the pending deposits plus the
    // pending, returned and cancelled cheques.
    Money bankBalance(Money balance) const;
};

// The totals of the selection's movements (the same movements as
// openMovements), in one grouped statement.
ReconciliationTotals reconciliationTotals(db::Connection& connection, const Selection& selection);

}  // namespace vkd::reports::extrato
