#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct pg_conn;
struct pg_result;

namespace vkd::db {

class PgSession;
struct PgSend;

// A statement prepared once on the libpq handle beneath Qt's PostgreSQL
// driver and run with its values bound (the extended protocol): one round
// trip per run. Qt's driver prepares with an SQL PREPARE and sends each run
// as an SQL EXECUTE with the values written into it as literals. Values go
// in and come out as that driver has them (the same QVariant kinds, NULLs
// as null values of the column's kind, SQLSTATE as the error code), so
// nothing above the query layer tells the two apart.
class PgStatement {
public:
    // `text` has positional parameters ($1, $2, ...). DbError when the
    // server refuses it (`statement` is what the error names).
    PgStatement(std::shared_ptr<PgSession> session, const QString& text, const QString& statement);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    // Column names of the result, as the server gives them; known once the
    // statement has run with its rows read.
    const QStringList& columnNames() const { return columns_; }

    // Runs with `values` bound in order. `cells` given: every row is read
    // into it, row after row, and the count of rows returned; otherwise the
    // rows it changed are returned. DbError on failure.
    int run(const std::vector<QVariant>& values, std::vector<QVariant>* cells);
    // run() in two halves, for statements sent together
    // (PgSession::exchange): the statement with `values` bound, and what
    // its result gives, as run() returns it.
    PgSend bound(const std::vector<QVariant>& values) const;
    int read(const pg_result* result, std::vector<QVariant>* cells);

private:

    std::shared_ptr<PgSession> session_;
    QByteArray name_;
    QString statement_;
    QStringList columns_;
};

// The libpq handle of a connection opened with Qt's PostgreSQL driver; null
// for any other driver.
pg_conn* postgresHandle(const QVariant& driverHandle);

}  // namespace vkd::db
