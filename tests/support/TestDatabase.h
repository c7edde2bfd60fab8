#pragma once

#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "schema/DemoRows.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace vkd::test {

// The backend of a *DbTest run, from VKD_TEST_DB: "sqlite" (the default),
// "postgresql" or "odbc" (psqlODBC against the same PostgreSQL). The
// PostgreSQL ones read VKD_TEST_PG_HOST, VKD_TEST_PG_PORT, VKD_TEST_PG_USER,
// VKD_TEST_PG_DATABASE and VKD_TEST_PG_PASSWORD; VKD_TEST_ODBC_DRIVER names
// the ODBC driver ("PostgreSQL Unicode").
enum class TestBackend { Sqlite, PostgreSql, Odbc };

// A fresh database for one test: a new SQLite file, or a new PostgreSQL
// schema (dropped again at the end) that every connection of the test sees.
// The program's main connection is opened on it and every registered table
// is created.
class TestDatabase {
public:
    static TestBackend backend();  // std::runtime_error for an unknown name
    static QString backendName();
    // Why the backend cannot run here, or empty when it can.
    static QString unavailableReason();
    // VKD_TEST_REQUIRE_ALL=1: a backend that cannot run fails the test.
    static bool requireAll();

    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // mainConnection(), open on the fresh database.
    db::Connection& main() const;
    // One more connection to the same database, kept open until the end of
    // the test (each simulated user of a concurrency test gets one).
    db::Connection& openConnection();
    // For a connection of one's own, e.g. on another thread.
    const db::ConnectionSettings& settings() const { return settings_; }

private:
    db::ConnectionSettings baseSettings() const;
    // Closes every connection and drops the schema.
    void release();

    TestBackend backend_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString schemaName_;
    db::ConnectionSettings settings_;
    std::vector<std::unique_ptr<db::Connection>> extra_;
};

// Base of every *DbTest fixture: a fresh database per test, skipped (or
// failed under VKD_TEST_REQUIRE_ALL=1) when the backend cannot run here.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    vkd::db::Connection& db() const { return database_->main(); }
    vkd::db::Connection& openConnection() { return database_->openConnection(); }
    TestDatabase& database() const { return *database_; }

    // Rows of `table`, optionally only those meeting `where` (SQL written by
    // the test, parameters bound).
    qint64 countRows(const QString& table, const QString& where = QString(),
                     const schema::Row& params = {}) const;
    // The first column of the first row, as text; "" when there is no row.
    QString readText(const QString& sql, const schema::Row& params = {}) const;
    // The same as an amount; 0 when there is no row or it is NULL.
    Money readMoney(const QString& sql, const schema::Row& params = {}) const;
    // Runs a statement on the main connection; returns the rows changed.
    int exec(const QString& sql, const schema::Row& params = {}) const;

private:
    std::unique_ptr<TestDatabase> database_;
};

}  // namespace vkd::test
