#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vkd::db {

// A statement prepared on the SQLite handle beneath Qt's own SQLite driver.
// Values go in and come out as that driver has them (the same QVariant
// kinds, NULLs and error codes), without the bookkeeping it does per bound
// value and per run, which costs more than SQLite's own work on a short
// statement.
class SqliteStatement {
public:
    // DbError when SQLite refuses the text (`statement` is what the error
    // names).
    SqliteStatement(sqlite3* db, const QString& text, const QString& statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    int parameterCount() const;
    int columnCount() const;
    // Column names as Qt's driver gives them (double quotes dropped).
    QStringList columnNames() const;

    // Runs with `values` bound in order. `cells` given: every row is read
    // into it, row after row, and the count of rows returned; otherwise the
    // statement is stepped once and the rows it changed returned. DbError on
    // failure; the statement is reset either way.
    int run(const std::vector<QVariant>& values, std::vector<QVariant>* cells);

private:
    [[noreturn]] void fail(int code);

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString statement_;
    // Rows the last run read: a report run again gets its cells' room at
    // once instead of growing it (and moving every cell) as it reads.
    size_t rowsBefore_ = 0;
};

// The SQLite handle of a connection opened with Qt's SQLite driver; null
// for any other driver.
sqlite3* sqliteHandle(const QVariant& driverHandle);

}  // namespace vkd::db
