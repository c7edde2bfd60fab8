#pragma once

#include "platform/db/Field.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct pg_result;

namespace vkd::db {

class Connection;
class Dialect;
class Query;
struct Placeholder;
struct ResultColumns;

// One statement of runTogether: opened (a SELECT) or executed.
struct QueryStep {
    Query& query;
    bool opens;
};

// Opens or executes each query in order, as open() and execute() would one
// after another; on PostgreSQL, when all are on one connection and bind
// values, they go to the server in one round trip. The first failure is
// thrown and the queries after it do not run. For statements none of which
// needs another's result.
void runTogether(std::initializer_list<QueryStep> steps);
// The same for a number of statements known only when run.
void runTogether(const std::vector<QueryStep>& steps);

// One statement on a connection, as the forms use it: the text cleared and
// added line by line (or set whole), named parameters ":COD" bound with
// values, then open (a SELECT, positioned on its first row) or execute
// (anything else). Every failure throws DbError.
//
//   Query q;
//   q.add("SELECT E_NO FROM CTBEMPR2 WHERE E_CO = :COD");
//   q.bind("COD", codigo);
//   q.open();
//   if (!q.eof()) nome = q.fieldByName("E_NO").asString();
//
// The connection is looked up when the statement runs, so a query may be
// built before its connection is open. open() reads the whole result at once:
// no cursor stays open on the server, so other statements may run on the
// same connection while the rows are walked (SQL Server allows one active
// result per connection), and first() is cheap.
class Query {
public:
    Query();  // on mainConnection()
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Connection& connection() const { return *connection_; }

    // The text. clear() and setSql() also forget the bound values.
    void clear();
    void add(const QString& line);
    void setSql(const QString& sql);
    const QString& sql() const { return text_; }

    // Parameter names compare in upper case, without the ":". A text with a
    // control character is refused here (BoundText.h).
    Query& bind(const QString& name, const Value& value);
    Query& bindNull(const QString& name, SqlType type = SqlType::Text);
    // bind() for a name, in upper case and without ":", that is not bound
    // yet: no search, for statements of many values.
    Query& bindNew(QString name, const Value& value);
    // Room for `count` values, for a statement about to bind that many.
    void reserveValues(size_t count) { values_.reserve(count); }

    void open();
    // Rows changed by the statement.
    int execute();
    // execute() for a write inside a transaction whose changed rows nobody
    // reads (rowsAffected() tells nothing): on PostgreSQL it goes to the server
    // with the connection's next statement or its commit, in one round trip,
    // and a failure is thrown there; elsewhere, and outside a transaction,
    // it runs at once.
    void executeLater();
    void close();
    bool isOpen() const { return open_; }

    bool eof() const { return row_ >= rows_; }
    void next();
    void first();
    // Rows of the open result.
    int rowCount() const { return int(rows_); }

    Field fieldByName(const QString& name) const;
    // The fields of the current row by position, as fieldNames() lists them.
    Field field(int column) const;
    // The same cell read where it lies, for reading at once (see Cell).
    Cell cell(int column) const;
    QStringList fieldNames() const;
    // Rows changed by the last execute().
    int rowsAffected() const { return rowsAffected_; }

    // The text with every parameter written in as a literal (text quoted,
    // dates 'dd/mm/yyyy', amounts as plain decimals): for the audit trail
    // only, never to be run.
    QString renderForAudit() const;

private:
    friend void runTogether(const std::vector<QueryStep>& steps);
    enum class Run { Open, Execute, Later };
    // Whether the statement runs on libpq's handle (PgStatement).
    bool onLibpq();
    // Where a statement on libpq's handle starts and ends: the statement
    // prepared with the values to send, then its result taken in.
    struct LibpqRun;
    LibpqRun startOnLibpq(const std::vector<const Value*>& values, const std::vector<SqlType>& types);
    void finishOnLibpq(const LibpqRun& run, const pg_result* result, Run how);
    void run(Run how);
    void opened(std::shared_ptr<const ResultColumns> columns, std::vector<QVariant> cells, size_t rows,
                const Dialect& dialect);
    const Value* boundValue(const QString& name, size_t hint) const;
    // Each placeholder's bound value and its type, in order; DbError for one
    // without a value.
    void boundValues(const std::vector<Placeholder>& placeholders, std::vector<const Value*>& values,
                     std::vector<SqlType>& types) const;
    [[noreturn]] void notOpen() const;

    Connection* connection_;
    QString text_;
    bool hasLines_ = false;
    std::vector<std::pair<QString, Value>> values_;  // names in upper case
    bool open_ = false;
    const Dialect* dialect_ = nullptr;
    std::shared_ptr<const ResultColumns> columns_;
    std::vector<QVariant> cells_;  // row after row
    size_t rows_ = 0;
    size_t row_ = 0;
    int rowsAffected_ = 0;
};

}  // namespace vkd::db
