/*
 * Gives a benchmark a database of its own and removes it again. The constructor completes
 * settings_ for the chosen backend, opens connection_ with them and creates the tables through it.
 * For PostgreSQL a short-lived second connection makes the schema first, and only then does
 * search_path join settings_, so that a connection opened from settings() starts in that schema.
 * The destructor closes connection_ before it drops the schema.
 */
#include "bench/support/BenchDatabase.h"

#include "bench/support/BenchEnv.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace vkd::bench {

namespace {

void run(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.execute();
}

db::ConnectionSettings adminSettings() {
    db::ConnectionSettings s = postgresSettings();
    if (s.provider.isEmpty()) throw std::runtime_error("PostgreSQL not configured: VKD_TEST_PG_* not set");
    s.sessionStatements << QStringLiteral("SET client_min_messages = warning");
    return s;
}

}  // namespace

QString backendName(Backend backend) {
    return backend == Backend::Sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

BenchDatabase::BenchDatabase(Backend backend) : backend_(backend) {
    if (backend == Backend::Sqlite) {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid()) throw std::runtime_error("cannot create a temporary folder for the database");
        settings_.provider = QStringLiteral("SQLite");
        settings_.database = dir_->filePath(QStringLiteral("bench.db"));
        settings_.createDatabase = true;
        settings_.sessionStatements << QStringLiteral("PRAGMA synchronous = OFF");
    } else {
        settings_ = adminSettings();
        // The process id and a random number in base 36 keep runs that share a server apart;
        // digits and small letters need no quoting in the SQL.
        schema_ = QStringLiteral("vkdb_%1_%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->generate64(), 0, 36);
        db::Connection admin(settings_);
        admin.connect();
        run(admin, QStringLiteral("CREATE SCHEMA ") + schema_);
        settings_.sessionStatements << QStringLiteral("SET search_path TO ") + schema_;
    }
    connection_ = std::make_unique<db::Connection>(settings_);
    connection_->connect();
    schema::createAll(*connection_);
}

BenchDatabase::~BenchDatabase() {
    connection_.reset();
    // SQLite has no schema name; its file goes with the QTemporaryDir.
    if (schema_.isEmpty()) return;
    // An exception that left the destructor would end the program, so a failed drop is only
    // reported.
    try {
        db::Connection admin(adminSettings());
        admin.connect();
        run(admin, QStringLiteral("DROP SCHEMA ") + schema_ + QStringLiteral(" CASCADE"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot drop benchmark schema %s: %s\n", qPrintable(schema_), e.what());
    }
}

}  // namespace vkd::bench
