#pragma once

#include "platform/db/Value.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vkd::bench {

// SQLite's own library with no layer between: a connection set up as the
// program's (WAL, 10 s busy timeout, synchronous OFF) and statements
// prepared once and reused, each transaction BEGIN IMMEDIATE as the
// program's. Values travel in the SQLite dialect's forms (amounts as
// 1/10,000 units, dates as ISO text). The baseline of the SQLite figures.
class SqliteStatements {
public:
    // std::runtime_error on any failure, here and below.
    explicit SqliteStatements(const QString& file);
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // Prepares a statement with named parameters (:NAME); returns its index.
    int prepare(const QString& sql);
    // Binds by name (values not named by the statement are ignored), runs it
    // to the end reading every value of every row, and resets it.
    void run(int statement, const QMap<QString, db::Value>& values);
    void exec(const char* sql);

private:
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        QStringList names;  // parameter i + 1
    };

    [[noreturn]] void fail(const char* what);

    sqlite3* db_ = nullptr;
    std::vector<Prepared> prepared_;
};

}  // namespace vkd::bench
