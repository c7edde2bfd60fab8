/*
 * Gives each database test its own empty database and the helpers to query it. Environment
 * variables choose the backend; the constructor then makes a temporary SQLite file or a new
 * PostgreSQL schema, points the program's main connection at it and creates the tables. Extra
 * connections are opened from the same settings, and release() closes them all before it drops the
 * schema. DbTest builds a TestDatabase in SetUp, destroys it in TearDown, and runs its query
 * helpers on the main connection.
 */
#include "support/TestDatabase.h"

#include "platform/db/OdbcString.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <stdexcept>

namespace vkd::test {

namespace {

// An unset variable and one holding only blanks both come back empty, so callers treat them alike.
QString env(const char* name) { return qEnvironmentVariable(name).trimmed(); }

// Qt loads its database drivers only once an application object exists; a
// widget one, so that form tests can share the process.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Must be set before the application is built, which reads it then; a platform chosen by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vkd-test";
    static char* argv[] = {name, nullptr};
    // Not deleted, so it lasts until the program ends; argc and argv are static because it keeps
    // references to them.
    new QApplication(argc, argv);
}

// The process id and a 64-bit random number in base 36 keep test programs that share a server
// apart. The name holds only lower-case letters, digits and underscores, so it can stand unquoted
// in the SQL.
QString freshSchemaName() {
    return QStringLiteral("vkdt_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->generate64(), 0, 36);
}

void run(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.execute();
}

// Creates and drops the test schemas; opened once per test program, since a
// connection costs more than the schema itself.
db::Connection& adminConnection(const db::ConnectionSettings& settings) {
    static db::Connection* const admin = new db::Connection;
    // The settings matter only when a connection has to be made; while it is open, later calls get
    // the same one whatever they pass.
    if (!admin->isConnected()) {
        db::ConnectionSettings s = settings;
        // Keeps the server's notices quiet, such as the list of objects that DROP SCHEMA ...
        // CASCADE removes.
        s.sessionStatements << QStringLiteral("SET client_min_messages = warning");
        admin->configure(s);
        admin->connect();
    }
    return *admin;
}

void bindAll(db::Query& q, const schema::Row& params) {
    for (const auto& [name, value] : params) q.bind(name, value);
}

}  // namespace

TestBackend TestDatabase::backend() {
    // Case and surrounding blanks do not matter: " SQLite " selects sqlite.
    const QString name = env("VKD_TEST_DB").toLower();
    if (name.isEmpty() || name == QStringLiteral("sqlite")) return TestBackend::Sqlite;
    if (name == QStringLiteral("postgresql")) return TestBackend::PostgreSql;
    if (name == QStringLiteral("odbc")) return TestBackend::Odbc;
    throw std::runtime_error("VKD_TEST_DB must be sqlite, postgresql or odbc, not " + name.toStdString());
}

QString TestDatabase::backendName() {
    switch (backend()) {
    case TestBackend::Sqlite: return QStringLiteral("sqlite");
    case TestBackend::PostgreSql: return QStringLiteral("postgresql");
    case TestBackend::Odbc: return QStringLiteral("odbc");
    }
    return QString();
}

// Only host, user and database are demanded. The port and the ODBC driver have defaults in
// baseSettings(), and the password may be empty.
QString TestDatabase::unavailableReason() {
    if (backend() == TestBackend::Sqlite) return QString();
    QStringList missing;
    for (const char* name : {"VKD_TEST_PG_HOST", "VKD_TEST_PG_USER", "VKD_TEST_PG_DATABASE"})
        if (env(name).isEmpty()) missing << QString::fromLatin1(name);
    if (missing.isEmpty()) return QString();
    return QStringLiteral("%1 backend not configured: %2 not set (scripts/test starts a PostgreSQL and sets them)")
        .arg(backendName(), missing.join(QStringLiteral(", ")));
}

bool TestDatabase::requireAll() { return env("VKD_TEST_REQUIRE_ALL") == QStringLiteral("1"); }

// For SQLite, dir_ must already exist, since the file's path is built from it.
db::ConnectionSettings TestDatabase::baseSettings() const {
    db::ConnectionSettings s;
    if (backend_ == TestBackend::Sqlite) {
        s.provider = QStringLiteral("SQLite");
        s.database = dir_->filePath(QStringLiteral("test.db"));
        s.createDatabase = true;
        // A test database need not survive a power cut.
        s.sessionStatements << QStringLiteral("PRAGMA synchronous = OFF");
        return s;
    }
    s.provider = QStringLiteral("PostgreSQL");
    s.server = env("VKD_TEST_PG_HOST");
    s.port = env("VKD_TEST_PG_PORT").isEmpty() ? 5432 : env("VKD_TEST_PG_PORT").toInt();
    s.database = env("VKD_TEST_PG_DATABASE");
    s.user = env("VKD_TEST_PG_USER");
    // Read without env(), because blanks at either end may belong to the password.
    s.password = qEnvironmentVariable("VKD_TEST_PG_PASSWORD");
    if (backend_ == TestBackend::Odbc) {
        const QString driver = env("VKD_TEST_ODBC_DRIVER");
        // Protocol 7.4-0: a failed statement aborts the transaction as the
        // server (and the native driver) does, instead of being undone alone
        // through psqlODBC's own savepoints.
        s.odbcConnectionString = db::odbcConnectionString({
            {QStringLiteral("DRIVER"), driver.isEmpty() ? QStringLiteral("PostgreSQL Unicode") : driver},
            {QStringLiteral("SERVER"), s.server},
            {QStringLiteral("PORT"), QString::number(s.port)},
            {QStringLiteral("DATABASE"), s.database},
            {QStringLiteral("UID"), s.user},
            {QStringLiteral("PWD"), s.password},
            {QStringLiteral("Protocol"), QStringLiteral("7.4-0")},
        });
    }
    return s;
}

TestDatabase::TestDatabase() : backend_(backend()) {
    ensureApplication();
    // Checked before anything is created, so a backend that is not configured leaves nothing to
    // undo.
    const QString reason = unavailableReason();
    if (!reason.isEmpty()) throw std::runtime_error(reason.toStdString());

    if (backend_ == TestBackend::Sqlite) {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) throw std::runtime_error("cannot create a temporary folder for the test database");
        settings_ = baseSettings();
    } else {
        settings_ = baseSettings();
        schemaName_ = freshSchemaName();
        // The schema is created while settings_ still lacks the search_path below, so the shared
        // admin connection is not tied to one test's schema.
        run(adminConnection(settings_), QStringLiteral("CREATE SCHEMA ") + schemaName_);
        // A test that makes two of its own connections wait for each other
        // fails instead of hanging.
        settings_.sessionStatements << QStringLiteral("SET search_path TO ") + schemaName_
                                    << QStringLiteral("SET lock_timeout = '20s'");
    }

    // A constructor that throws gets no destructor call, so release() has to run here or the new
    // schema would stay on the server.
    try {
        db::Connection& c = db::mainConnection();
        // The main connection is shared by the whole program and may still be open on another
        // database, so it is closed before it is configured anew.
        c.disconnect();
        c.configure(settings_);
        c.connect();
        schema::createAll(c);
    } catch (...) {
        release();
        throw;
    }
}

TestDatabase::~TestDatabase() { release(); }

// The order matters: DROP SCHEMA waits for locks held by open transactions, so the test's
// connections close first. With SQLite there is no schema name and the work ends there; the file
// goes with dir_.
void TestDatabase::release() {
    extra_.clear();
    db::mainConnection().disconnect();
    if (schemaName_.isEmpty()) return;
    try {
        // Uses baseSettings() and not settings_, whose search_path names the schema being dropped.
        run(adminConnection(baseSettings()), QStringLiteral("DROP SCHEMA ") + schemaName_ + QStringLiteral(" CASCADE"));
    } catch (const std::exception& e) {
        // Reported as a test failure and not thrown on, because the destructor calls this function
        // and an exception leaving it would end the program.
        ADD_FAILURE() << "cannot drop test schema " << schemaName_.toStdString() << ": " << e.what();
    }
    schemaName_.clear();
}

db::Connection& TestDatabase::main() const { return db::mainConnection(); }

// The reference stays valid when more connections are opened, as the vector moves the pointers and
// not the connections. One that fails to connect throws before it is stored.
db::Connection& TestDatabase::openConnection() {
    auto c = std::make_unique<db::Connection>(settings_);
    c->connect();
    extra_.push_back(std::move(c));
    return *extra_.back();
}

// GTEST_FAIL and GTEST_SKIP both return from here with database_ still null. GoogleTest then
// leaves out the test body but still calls TearDown, where resetting a null pointer does nothing.
void DbTest::SetUp() {
    const QString reason = TestDatabase::unavailableReason();
    if (!reason.isEmpty()) {
        if (TestDatabase::requireAll()) GTEST_FAIL() << reason.toStdString();
        GTEST_SKIP() << reason.toStdString();
    }
    database_ = std::make_unique<TestDatabase>();
}

void DbTest::TearDown() { database_.reset(); }

// `table` and `where` become part of the SQL text, while values go in through `params`: "B_EM =
// :EMP" needs an entry named EMP.
qint64 DbTest::countRows(const QString& table, const QString& where, const schema::Row& params) const {
    db::Query q(db());
    q.add(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table);
    if (!where.isEmpty()) q.add(QStringLiteral("WHERE ") + where);
    bindAll(q, params);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt64();
}

QString DbTest::readText(const QString& sql, const schema::Row& params) const {
    db::Query q(db());
    q.setSql(sql);
    bindAll(q, params);
    q.open();
    if (q.eof()) return QString();
    // The column is looked up by the name the result gives it, so the query may use any alias.
    return q.fieldByName(q.fieldNames().value(0)).asString();
}

Money DbTest::readMoney(const QString& sql, const schema::Row& params) const {
    db::Query q(db());
    q.setSql(sql);
    bindAll(q, params);
    q.open();
    // The end is tested before the field is read, so a query without rows gives a default Money.
    return q.eof() ? Money() : q.field(0).asMoney();
}

// Each name in `params` must match a parameter in `sql`, written there with a colon.
int DbTest::exec(const QString& sql, const schema::Row& params) const {
    db::Query q(db());
    q.setSql(sql);
    bindAll(q, params);
    return q.execute();
}

}  // namespace vkd::test
