#pragma once

#include <QString>
#include <QStringList>

namespace vkd::bench {

class BenchDatabase;

struct PgbenchResult {
    double tps = 0;            // transactions per second, without connection time
    qint64 transactions = 0;
};

// Runs pgbench of the installed PostgreSQL with `script` (a custom script,
// no built-in tables, no vacuum, prepared statements: each statement parsed
// once per connection) against the database's schema, with `clients`
// connections on as many threads for `seconds` (at least 1). `defines` are
// pgbench's -D pairs. std::runtime_error when pgbench is missing, fails or
// prints no figure.
PgbenchResult runPgbench(const BenchDatabase& database, const QString& script, const QStringList& defines,
                         int clients, int seconds);

}  // namespace vkd::bench
