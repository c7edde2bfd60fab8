#pragma once

// Another user of the same database, on a connection and a thread of their
// own, for tests of two users at once.

#include "platform/db/Connection.h"

#include <QStringList>
#include <functional>

namespace vkd::test {

// `write` runs on the other user's connection inside one transaction, which
// stays open for a moment after it ran and is then committed; `meanwhile`
// runs on this thread once `write` ran, so a write of it that touches the
// same rows waits for that commit where the server makes it wait (the
// PostgreSQL row lock, the SQLite write lock). Returns after both.
void whileAnotherUserCommits(const db::ConnectionSettings& settings, const std::function<void(db::Connection&)>& write,
                             const std::function<void()>& meanwhile);

// whileAnotherUserCommits, and what `state` reads on the other user's
// connection once `write` ran: the database as that user leaves it.
QStringList whileAnotherUserLeaves(const db::ConnectionSettings& settings,
                                   const std::function<void(db::Connection&)>& write,
                                   const std::function<QStringList(db::Connection&)>& state,
                                   const std::function<void()>& meanwhile);

// `write` run by another user on a connection of their own, in one
// transaction committed before this returns.
void anotherUserCommits(const db::ConnectionSettings& settings, const std::function<void(db::Connection&)>& write);

// Every row of `table` as text (the columns joined, NULL written so), sorted:
// two states of a table compare equal exactly when they hold the same rows.
QStringList tableRows(db::Connection& connection, const QString& table);

}  // namespace vkd::test
