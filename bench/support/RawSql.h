#pragma once

#include "bench/support/BenchDatabase.h"
#include "platform/core/Money.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace vkd::bench {

// The rows of one result, every cell as the server's text (NULL as a null
// QString).
using RawRows = std::vector<QStringList>;

// The server's own library with nothing between: sqlite3 or libpq, on the
// benchmark's database, each statement text prepared once and reused. The
// baselines of the action figures run here, so a figure compares the
// program with the least any program could do with the same SQL. Named
// parameters (:NAME); on PostgreSQL each takes the cast of its value's kind
// (amounts NUMERIC, dates DATE, integers INTEGER), on SQLite amounts travel
// as their 1/10,000 units and dates as ISO text, as the program binds them.
class RawSql {
public:
    explicit RawSql(const BenchDatabase& database);
    ~RawSql();
    RawSql(const RawSql&) = delete;
    RawSql& operator=(const RawSql&) = delete;

    using Values = QMap<QString, db::Value>;

    // std::runtime_error on any failure.
    RawRows rows(const QString& sql, const Values& values = {});
    // The rows the statement changed.
    long long exec(const QString& sql, const Values& values = {});
    void begin();
    void commit();

    // A cell read back as the server writes it.
    Money money(const QString& cell) const;
    static QDate date(const QString& cell) { return QDate::fromString(cell.left(10), Qt::ISODate); }
    Backend backend() const { return backend_; }

private:
    struct Statement;
    Statement& prepared(const QString& sql, const Values& values);
    RawRows run(const QString& sql, const Values& values, long long* changed);

    Backend backend_;
    sqlite3* lite_ = nullptr;
    pg_conn* pg_ = nullptr;
    QHash<QString, std::shared_ptr<Statement>> statements_;
    int nextName_ = 0;
};

}  // namespace vkd::bench
