#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vkd::db {

class DbError;

// One statement for libpq: a prepared one by name with its values, or a
// text without values (transaction control, savepoints).
struct PgSend {
    QByteArray name;                 // prepared; empty: `text` is sent
    QByteArray text;
    std::vector<QByteArray> values;  // in order
    std::vector<char> nulls;         // per value: sent as NULL
    std::vector<int> formats;        // per value: 1 binary, 0 text
    QString statement;               // what an error names
};

struct PgResultClear {
    void operator()(pg_result* r) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultClear>;

// The server's failure in `r` (or the connection's, without one) as the
// layer reports it.
DbError pgError(const pg_result* r, const pg_conn* c, const QString& statement);

// The libpq connection beneath Qt's PostgreSQL driver, shared by the
// statements prepared on it; `conn` is cleared when the connection closes,
// so a statement dropped afterwards does not deallocate on it.
//
// What needs no answer of its own waits for the next statement that does
// and goes with it in one round trip (libpq's pipeline): a transaction's
// BEGIN, savepoints, and writes whose changed rows nobody reads. Sent in the
// order given, so the server sees the statements as the program ran them;
// the first failure among them is the one reported, and the statements
// after it do not run.
class PgSession {
public:
    pg_conn* conn = nullptr;
    int nextName = 0;

    // The transaction's BEGIN, sent with its first statement.
    void holdBegin(QByteArray sql);
    // A statement whose result nobody waits for.
    void hold(PgSend send);
    bool holds() const { return !begin_.isEmpty() || !held_.empty(); }
    bool holdsBeginAlone() const { return !begin_.isEmpty() && held_.empty(); }
    // Forgets what is held (the transaction ends: rolled back, or the
    // connection closes). True when the BEGIN was still held, so the
    // server never saw the transaction.
    bool drop();
    // Sends what is held, then `send`, and returns the latter's result.
    // DbError with the first failure.
    PgResult exchange(const PgSend& send);
    // The same for several statements, in one round trip: their results in
    // order. The first failure is thrown, and those after it do not run.
    std::vector<PgResult> exchange(const std::vector<PgSend>& sends);
    // Sends what is held, if anything: before a statement that goes another
    // way (Qt's driver).
    void flush();

private:
    std::vector<PgResult> exchange(const std::vector<const PgSend*>& answered);

    QByteArray begin_;
    std::vector<PgSend> held_;
};

}  // namespace vkd::db
