#include "platform/db/Connection.h"

#include "platform/db/ConnectionLive.h"
#include "platform/db/DbError.h"
#include "platform/db/OdbcString.h"
#include "platform/db/PgSession.h"
#include "platform/db/PgStatement.h"
#include "platform/db/SqliteStatement.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <libpq-fe.h>

namespace vkd::db {

namespace {

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("vkd.db.%1").arg(++counter);
}

constexpr int kSqliteBusyTimeoutMs = 10000;

PgSend textSend(QByteArray sql) {
    PgSend s;
    s.statement = QString::fromUtf8(sql);
    s.text = std::move(sql);
    return s;
}

// The server answers COMMIT of a transaction a failed statement ended with
// ROLLBACK (Qt's driver tells it so too).
void commitOnLibpq(PgSession& session) {
    if (session.holdsBeginAlone()) {
        // The transaction ran nothing: the server never saw it.
        session.drop();
        return;
    }
    const PgResult r = session.exchange(textSend(QByteArrayLiteral("COMMIT")));
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0)
        throw DbError(QStringLiteral("A transação foi desfeita pelo servidor; nada foi gravado."), QStringLiteral("COMMIT"));
}

QString oracleConnectionString(const ConnectionSettings& s) {
    // A TNS name alone, or host:port/service when the server differs.
    QString dbq = s.database.isEmpty() ? s.server : s.database;
    if (s.port > 0 && !s.server.isEmpty() && s.server != s.database)
        dbq = QStringLiteral("%1:%2/%3").arg(s.server).arg(s.port).arg(s.database);
    return odbcConnectionString({{QStringLiteral("DRIVER"), s.odbcDriver.isEmpty() ? QStringLiteral("Oracle") : s.odbcDriver},
                                 {QStringLiteral("DBQ"), dbq},
                                 {QStringLiteral("UID"), s.user},
                                 {QStringLiteral("PWD"), s.password}});
}

QString sqlServerConnectionString(const ConnectionSettings& s) {
    const QString driver = s.odbcDriver.isEmpty() ? QStringLiteral("FreeTDS") : s.odbcDriver;
    const int port = s.port > 0 ? s.port : 1433;
    QList<QPair<QString, QString>> attrs{{QStringLiteral("DRIVER"), driver}};
    if (driver.contains(QStringLiteral("FreeTDS"), Qt::CaseInsensitive)) {
        attrs << qMakePair(QStringLiteral("SERVER"), s.server) << qMakePair(QStringLiteral("PORT"), QString::number(port))
              << qMakePair(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    } else {
        attrs << qMakePair(QStringLiteral("SERVER"), QStringLiteral("%1,%2").arg(s.server).arg(port));
    }
    attrs << qMakePair(QStringLiteral("DATABASE"), s.database) << qMakePair(QStringLiteral("UID"), s.user)
          << qMakePair(QStringLiteral("PWD"), s.password);
    return odbcConnectionString(attrs);
}

}  // namespace

Connection::Connection() : name_(nextConnectionName()) {}

Connection::Connection(const ConnectionSettings& settings) : Connection() { configure(settings); }

Connection::~Connection() {
    try {
        disconnect();
    } catch (...) {
        // Nothing useful can be done with a failure while going away.
    }
}

void Connection::configure(const ConnectionSettings& settings) {
    settings_ = settings;
    const auto p = provider();
    dialect_ = p ? &Dialect::of(*p) : nullptr;
}

std::optional<Provider> Connection::provider() const { return providerFromName(settings_.provider); }

void Connection::unknownProvider() const {
    throw DbError(QStringLiteral("Provedor de banco de dados desconhecido: \"%1\"").arg(settings_.provider));
}

void Connection::connect() {
    disconnect();
    const auto p = provider();
    if (!p) unknownProvider();

    const bool odbc = !settings_.odbcConnectionString.isEmpty() || *p == Provider::Oracle || *p == Provider::SqlServer;
    const QString driver = odbc ? QStringLiteral("QODBC") : *p == Provider::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        throw DbError(QStringLiteral("Driver de banco de dados não disponível: %1").arg(driver));
    if (*p == Provider::Sqlite && !odbc && !settings_.createDatabase && settings_.database != QStringLiteral(":memory:") &&
        !QFileInfo::exists(settings_.database))
        throw DbError(QStringLiteral("Banco de dados não encontrado: %1").arg(settings_.database));

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name_);
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!settings_.odbcConnectionString.isEmpty()) {
            db.setDatabaseName(settings_.odbcConnectionString);
        } else if (*p == Provider::Oracle) {
            db.setDatabaseName(oracleConnectionString(settings_));
        } else if (*p == Provider::SqlServer) {
            db.setDatabaseName(sqlServerConnectionString(settings_));
        } else if (*p == Provider::Sqlite) {
            db.setDatabaseName(settings_.database);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
        } else {
            db.setHostName(settings_.server);
            if (settings_.port > 0) db.setPort(settings_.port);
            db.setDatabaseName(settings_.database);
            db.setUserName(settings_.user);
            db.setPassword(settings_.password);
        }
        if (!db.open()) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DbError(error, QString());
        }
        live_ = std::make_unique<Live>();
        live_->db = db;
        live_->nativeSqlite = driver == QStringLiteral("QSQLITE");
        if (live_->nativeSqlite) live_->sqlite = sqliteHandle(db.driver()->handle());
        if (driver == QStringLiteral("QPSQL")) {
            live_->pg = std::make_shared<PgSession>();
            live_->pg->conn = postgresHandle(db.driver()->handle());
            if (!live_->pg->conn) live_->pg.reset();
        }
    }

    try {
        if (*p == Provider::Sqlite && !odbc && settings_.database != QStringLiteral(":memory:")) {
            // Readers go on while one user writes.
            runStatement(QStringLiteral("PRAGMA journal_mode=WAL"));
        }
        if (*p == Provider::Sqlite && !odbc) {
            // A report reads a month of the year's books: SQLite's own 2 MiB
            // of pages sends most of it back to the file system.
            runStatement(QStringLiteral("PRAGMA cache_size = %1").arg(kSqlitePageCacheKib));
        }
        if (*p == Provider::Oracle) {
            // Numbers come back as text; a national "," decimal would be misread.
            runStatement(QStringLiteral("ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,'"));
        }
        for (const QString& sql : settings_.sessionStatements) runStatement(sql);
    } catch (...) {
        disconnect();
        throw;
    }
}

void Connection::disconnect() {
    inTransaction_ = false;
    work_.clear();
    if (live_) {
        // Prepared statements belong to the Qt connection: drop them, and
        // our handle, before it goes (the server drops what was prepared on
        // it). Closing rolls an open transaction back on every server.
        if (live_->pg) {
            live_->pg->drop();
            live_->pg->conn = nullptr;
        }
        live_->statements.clear();
        live_->db.close();
        live_.reset();
    }
    if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

bool Connection::isConnected() const { return live_ && live_->db.isOpen(); }

Connection::Live& Connection::live() {
    if (!isConnected()) throw DbError(QStringLiteral("Sem conexão com o servidor de dados."));
    return *live_;
}

QSqlDatabase Connection::database() const {
    if (!isConnected()) throw DbError(QStringLiteral("Sem conexão com o servidor de dados."));
    // Whatever runs on the handle comes after what the layer holds back.
    if (live_->pg) live_->pg->flush();
    return live_->db;
}

void Connection::runStatement(const QString& sql) {
    QSqlQuery q(database());
    if (!q.exec(sql)) throw DbError(q.lastError(), sql);
}

void Connection::runKept(const QString& sql) {
    Live& l = live();
    StatementCache::Prepared& p = StatementCache::prepared(l.statements.parsed(sql), sql, {}, dialect(), l.db, l.sqlite);
    if (p.native) {
        p.native->run({}, nullptr);
        return;
    }
    QSqlQuery& q = *p.query;
    const bool ok = q.exec();
    const QSqlError error = q.lastError();
    q.finish();
    if (!ok) throw DbError(error, sql);
}

int Connection::maxBoundValues() const {
    // psqlODBC describes every statement's parameters, and libpq before 16
    // takes a description of more than 30,000 bytes (4 a value) for a broken
    // stream. The program's own libpq statements are not described.
    if (provider() == Provider::PostgreSql && !settings_.odbcConnectionString.isEmpty()) return 7000;
    return dialect().maxParameters();
}

void Connection::startTransaction(TransactionKind kind) {
    if (inTransaction_) throw DbError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    Live& l = live();
    const bool snapshot = kind == TransactionKind::Snapshot;
    if (l.nativeSqlite) {
        // Take the write lock at once: two users that read and then write
        // would otherwise fail instead of waiting for each other. A snapshot
        // only reads: under WAL its first read fixes what it sees.
        runKept(snapshot ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    } else if (l.pg) {
        // Sent with the transaction's first statement: one round trip less.
        l.pg->holdBegin(snapshot ? QByteArrayLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ") : QByteArrayLiteral("BEGIN"));
    } else if (!l.db.transaction()) {
        throw DbError(l.db.lastError(), QStringLiteral("BEGIN"));
    } else if (snapshot && provider() == Provider::PostgreSql) {
        // Before any other statement of the transaction, or the server
        // refuses it.
        try {
            runStatement(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        } catch (...) {
            l.db.rollback();
            throw;
        }
    }
    inTransaction_ = true;
}

void Connection::commit() {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    completeWork();
    Live& l = live();
    // A failed commit leaves the flag set, so the caller's rollback still runs.
    if (l.nativeSqlite) {
        runKept(QStringLiteral("COMMIT"));
    } else if (l.pg) {
        commitOnLibpq(*l.pg);
    } else if (!l.db.commit()) {
        throw DbError(l.db.lastError(), QStringLiteral("COMMIT"));
    }
    inTransaction_ = false;
}

void Connection::rollback() {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    inTransaction_ = false;
    work_.clear();
    Live& l = live();
    if (l.nativeSqlite) {
        runKept(QStringLiteral("ROLLBACK"));
    } else if (l.pg) {
        // A transaction whose BEGIN is still held never reached the server.
        if (!l.pg->drop()) l.pg->exchange(textSend(QByteArrayLiteral("ROLLBACK")));
    } else if (!l.db.rollback()) {
        throw DbError(l.db.lastError(), QStringLiteral("ROLLBACK"));
    }
}

void Connection::savepoint(const QString& name) {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    Live& l = live();
    if (l.pg) l.pg->hold(textSend(dialect().savepoint(name).toUtf8()));
    else runStatement(dialect().savepoint(name));
    for (auto& [key, w] : work_) w->savepointSet(name);
}

void Connection::rollbackToSavepoint(const QString& name) {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    runStatement(dialect().rollbackToSavepoint(name));
    for (auto& [key, w] : work_) w->rolledBackTo(name);
}

void Connection::releaseSavepoint(const QString& name) {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    const QString sql = dialect().releaseSavepoint(name);
    Live& l = live();
    if (!sql.isEmpty()) {
        if (l.pg) l.pg->hold(textSend(sql.toUtf8()));
        else runStatement(sql);
    }
    for (auto& [key, w] : work_) w->released(name);
}

TransactionWork* Connection::work(const void* key) const {
    for (const auto& [k, w] : work_)
        if (k == key) return w.get();
    return nullptr;
}

TransactionWork& Connection::keepWork(const void* key, std::unique_ptr<TransactionWork> held) {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    if (work(key)) throw DbError(QStringLiteral("Trabalho da transação já registrado nesta conexão."));
    work_.emplace_back(key, std::move(held));
    return *work_.back().second;
}

void Connection::completeWork() {
    // Taken out first: what completes runs statements of its own (savepoints
    // included) and is not completed twice by a second commit.
    auto taken = std::move(work_);
    work_.clear();
    try {
        for (auto& [key, w] : taken) w->complete(*this);
    } catch (...) {
        try {
            rollback();
        } catch (...) {
            // The failure that brought us here is the one to report.
        }
        throw;
    }
}

Connection& mainConnection() {
    // Never destroyed: the program disconnects it when the main window
    // closes, and Qt's own globals may be gone by static destruction time.
    static Connection* const main = new Connection;
    return *main;
}

}  // namespace vkd::db
