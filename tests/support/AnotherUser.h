#pragma once

// Another user of the same database, on a connection and a thread of their
// own, for tests of two users at once.

#include "platform/db/Connection.h"

#include <QStringList>
#include <exception>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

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

// Runs work(user, connection) for `users` users at once, on a thread each
// with a connection of its own opened on that thread (Qt SQL connections
// belong to their thread), started together once every one is connected.
// What each threw, "" when nothing.
template <class Work>
std::vector<QString> usersAtOnce(const db::ConnectionSettings& settings, int users, Work work) {
    std::vector<QString> thrown(users);
    std::latch start(users);
    std::vector<std::thread> threads;
    for (int u = 0; u < users; ++u)
        threads.emplace_back([&, u] {
            bool started = false;
            try {
                db::Connection connection(settings);
                connection.connect();
                started = true;
                start.arrive_and_wait();
                work(u, connection);
            } catch (const std::exception& e) {
                if (!started) start.count_down();
                thrown[u] = QString::fromUtf8(e.what());
            }
        });
    for (auto& t : threads) t.join();
    return thrown;
}

// Every row of `table` as text (the columns joined, NULL written so), sorted:
// two states of a table compare equal exactly when they hold the same rows.
QStringList tableRows(db::Connection& connection, const QString& table);

}  // namespace vkd::test
