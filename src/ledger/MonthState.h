#pragma once

#include <QString>
#include <optional>

namespace vkd::db {
class Connection;
class Query;
}

namespace vkd::ledger {

// The month states of VKDCOMPE: "AB" open, "FE" closed.
inline const QString kMonthOpen = QStringLiteral("AB");
inline const QString kMonthClosed = QStringLiteral("FE");

// Whether the month is open for postings: its VKDCOMPE row of `company`
// exists and C_SIT is "AB". A month without a row is not open. Inside a
// transaction the row is read under a lock held to its end, so a closing of
// the month waits for this posting to commit, and a posting that comes after
// a closing's change waits for it and then sees the month closed.
bool isMonthOpen(db::Connection& connection, const QString& company, int year, int month);
// The same in two halves, for a caller that runs the read with others: the
// month's row selected into `q` (locked as above), and the answer from `q`
// opened.
void selectMonthState(db::Query& q, const QString& company, int year, int month);
bool isMonthOpen(const db::Query& opened);

// C_SIT of the month as stored (trailing blanks dropped), or nothing when
// the month has no row.
std::optional<QString> readMonthState(db::Connection& connection, const QString& company, int year, int month);

// The month's row takes `state`: updated when it exists, whatever its
// C_SIT, else inserted; a row another user inserts meanwhile is updated.
void writeMonthState(db::Connection& connection, const QString& company, int year, int month, const QString& state);

// `from` -> `to` on an existing row: false, writing nothing, when the row
// no longer holds `from` (another user changed it since it was read).
bool changeMonthState(db::Connection& connection, const QString& company, int year, int month, const QString& from,
                      const QString& to);

// changeMonthState of one month, then writeMonthState of another (the
// closing of a month opens the next), their two writes sent together: the
// second is written whether the first changes its row or not, so on false
// the transaction, the caller's own, is to be rolled back whole.
bool changeMonthStateThenWrite(db::Connection& connection, const QString& company, int year, int month,
                               const QString& from, const QString& to, int nextYear, int nextMonth,
                               const QString& state);
// The same two writes for a caller that sends them first among statements
// of its own (runTogether), put into `change` and `write` where the server
// writes the second month's state in one statement; false, setting
// nothing, elsewhere (changeMonthStateThenWrite then). Once they ran,
// monthStateChanged(change) is changeMonthStateThenWrite's answer.
bool setMonthStateChangeThenWrite(db::Query& change, db::Query& write, const QString& company, int year, int month,
                                  const QString& from, const QString& to, int nextYear, int nextMonth,
                                  const QString& state);
bool monthStateChanged(const db::Query& change);

}  // namespace vkd::ledger
