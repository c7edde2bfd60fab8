#pragma once

#include "platform/db/Dialect.h"
#include "platform/db/Provider.h"
#include "platform/db/TransactionKind.h"
#include "platform/db/TransactionWork.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace vkd::db {

// SQLite's page cache on every connection the program opens (PRAGMA
// cache_size; negative: KiB), 32 MiB.
inline constexpr int kSqlitePageCacheKib = -32768;

// Where and how to connect. Oracle and SQL Server go through ODBC (Qt's
// QODBC driver), SQLite and PostgreSQL through Qt's own drivers, unless
// odbcConnectionString is given: then that string is used through ODBC and
// the provider only chooses the dialect.
struct ConnectionSettings {
    QString provider;  // "Oracle" | "SQL Server" | "SQLite" | "PostgreSQL"
    QString server;
    QString database;  // SQLite: the file
    int port = 0;
    QString user;
    QString password;
    // ODBC driver name for Oracle and SQL Server; empty takes "Oracle" and
    // "FreeTDS".
    QString odbcDriver;
    QString odbcConnectionString;
    // SQLite: create the file when it does not exist (the demo tool and the
    // tests); otherwise a missing file is a connection failure.
    bool createDatabase = false;
    // Run after every connect, in order (e.g. "SET search_path TO ...").
    QStringList sessionStatements;
};

// One database connection. Each instance has its own Qt connection name, so
// several can be open at once (one per simulated user in the tests); each
// must be used on the thread that connected it. The program itself uses only
// mainConnection().
class Connection {
public:
    Connection();
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Takes effect at the next connect().
    void configure(const ConnectionSettings& settings);
    const ConnectionSettings& settings() const { return settings_; }

    // Opens the connection (closing an open one first). DbError on failure;
    // the message never holds the password.
    void connect();
    void disconnect();
    bool isConnected() const;

    // The open transaction, at most one. startTransaction fails when one is
    // open; commit and rollback fail when none is. A snapshot reads one
    // state of the database throughout and takes no write lock: for a
    // report whose reads must agree while others post.
    void startTransaction(TransactionKind kind = TransactionKind::Write);
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // Inside the open transaction.
    void savepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);
    void releaseSavepoint(const QString& name);

    // Work held back to the end of the open transaction (TransactionWork),
    // one per `key`: null when there is none. keepWork fails without an open
    // transaction. commit() completes every work in the order kept before the
    // server commits; when one fails the transaction is rolled back and the
    // failure goes on to the caller.
    TransactionWork* work(const void* key) const;
    TransactionWork& keepWork(const void* key, std::unique_ptr<TransactionWork> held);

    // The dialect of the configured provider; DbError when there is none.
    const Dialect& dialect() const {
        if (!dialect_) unknownProvider();
        return *dialect_;
    }
    std::optional<Provider> provider() const;
    // How many values one statement may bind here: the dialect's limit, less
    // where the driver between cannot describe that many.
    int maxBoundValues() const;

    // The Qt handle, for the query layer; DbError when not connected.
    QSqlDatabase database() const;
    const QString& qtConnectionName() const { return name_; }

    // Statements the query layer ran on this connection, for measuring how
    // an action's work grows with the data.
    quint64 statementsRun() const { return statementsRun_; }
    void countStatement() { ++statementsRun_; }

    // The open connection's handle and the statements prepared on it (kept
    // so that a posting does not pay a prepare and a deallocate round trip
    // per statement), for the query layer; DbError when not connected.
    struct Live;
    Live& live();

private:
    [[noreturn]] void unknownProvider() const;
    void runStatement(const QString& sql);
    void completeWork();
    // A statement without values, prepared once and kept.
    void runKept(const QString& sql);

    ConnectionSettings settings_;
    const Dialect* dialect_ = nullptr;
    std::unique_ptr<Live> live_;
    QString name_;
    bool inTransaction_ = false;
    quint64 statementsRun_ = 0;
    std::vector<std::pair<const void*, std::unique_ptr<TransactionWork>>> work_;
};

// The program's one connection (the original's `db`). Query and Transaction
// use it unless told otherwise.
Connection& mainConnection();

}  // namespace vkd::db
