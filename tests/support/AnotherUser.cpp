/*
 * Plays a second database user for tests of two users at once. The main function runs the other
 * user's write on a thread, signals through an atomic state while that transaction is still open,
 * and lets the caller's own work run against it. The variant that also reports rows wraps that
 * function, and the plain one commits on the calling thread.
 */
#include "support/AnotherUser.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QThread>
#include <atomic>
#include <exception>
#include <thread>

namespace vkd::test {

void whileAnotherUserCommits(const db::ConnectionSettings& settings, const std::function<void(db::Connection&)>& write,
                             const std::function<void()>& meanwhile) {
    enum { Writing, Written, Failed };
    std::atomic<int> state{Writing};
    std::exception_ptr failure;
    // The thread captures locals by reference, so each way out of this function has to join it
    // first.
    std::thread other([&] {
        try {
            db::Connection c(settings);
            c.connect();
            db::Transaction tx(c);
            write(c);
            // Set after the write but before the commit, so that meanwhile starts while the
            // transaction is still open; the sleep then keeps it open.
            state = Written;
            QThread::msleep(300);
            tx.commit();
        } catch (...) {
            // Also reached when the commit fails after Written, so failure is read only after the
            // join.
            failure = std::current_exception();
            state = Failed;
        }
    });
    while (state == Writing) QThread::msleep(5);
    try {
        // If the write failed, meanwhile does not run.
        if (state == Written) meanwhile();
    } catch (...) {
        // Destroying a thread that is still joinable ends the program. An exception of meanwhile
        // wins over one from the other user.
        other.join();
        throw;
    }
    other.join();
    if (failure) std::rethrow_exception(failure);
}

QStringList whileAnotherUserLeaves(const db::ConnectionSettings& settings,
                                   const std::function<void(db::Connection&)>& write,
                                   const std::function<QStringList(db::Connection&)>& state,
                                   const std::function<void()>& meanwhile) {
    QStringList left;
    whileAnotherUserCommits(
        settings,
        [&](db::Connection& other) {
            write(other);
            // Read inside the still open transaction, so it includes the write just made; it is
            // finished before meanwhile starts.
            left = state(other);
        },
        meanwhile);
    return left;
}

void anotherUserCommits(const db::ConnectionSettings& settings, const std::function<void(db::Connection&)>& write) {
    db::Connection c(settings);
    c.connect();
    db::Transaction tx(c);
    write(c);
    tx.commit();
}

QStringList tableRows(db::Connection& connection, const QString& table) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT * FROM ") + table);
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList values;
        for (int i = 0; i < q.fieldNames().size(); ++i) {
            const db::Field f = q.field(i);
            values << (f.isNull() ? QStringLiteral("NULL") : f.value().toString());
        }
        rows << values.join(QLatin1Char('|'));
    }
    // Without ORDER BY the server may return rows in any order. An empty table gives an empty
    // list.
    rows.sort();
    return rows;
}

}  // namespace vkd::test
