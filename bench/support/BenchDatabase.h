#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <memory>

class QTemporaryDir;

namespace vkd::bench {

enum class Backend { Sqlite, PostgreSql };
QString backendName(Backend backend);

// A fresh database for one benchmark: a new SQLite file in a temporary
// folder, or a new schema in the configured PostgreSQL (dropped at the end),
// with every registered table created. SQLite runs with synchronous OFF, as
// the private PostgreSQL runs without fsync: the figures are the program's
// and the server's work, not the disk's.
class BenchDatabase {
public:
    explicit BenchDatabase(Backend backend);
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    Backend backend() const { return backend_; }
    // For a connection of one's own (one per thread).
    const db::ConnectionSettings& settings() const { return settings_; }
    // The connection that created the schema; on the creating thread only.
    db::Connection& connection() { return *connection_; }
    // PostgreSQL: the schema that holds the tables.
    const QString& schemaName() const { return schema_; }
    // SQLite: the database file.
    QString sqliteFile() const { return settings_.database; }

private:
    Backend backend_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString schema_;
    db::ConnectionSettings settings_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace vkd::bench
