#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/OdbcString.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <list>
#include <unordered_map>

namespace vkd::db {

struct Connection::StatementCache {
    static constexpr int kCapacity = 128;
    std::list<QString> order;  // most recently used first
    std::unordered_map<QString, std::pair<std::unique_ptr<QSqlQuery>, std::list<QString>::iterator>> byText;
};

namespace {

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("vkd.db.%1").arg(++counter);
}

constexpr int kSqliteBusyTimeoutMs = 10000;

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

void Connection::configure(const ConnectionSettings& settings) { settings_ = settings; }

std::optional<Provider> Connection::provider() const { return providerFromName(settings_.provider); }

const Dialect& Connection::dialect() const {
    const auto p = provider();
    if (!p) throw DbError(QStringLiteral("Provedor de banco de dados desconhecido: \"%1\"").arg(settings_.provider));
    return Dialect::of(*p);
}

void Connection::connect() {
    disconnect();
    const auto p = provider();
    if (!p) throw DbError(QStringLiteral("Provedor de banco de dados desconhecido: \"%1\"").arg(settings_.provider));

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
    }

    try {
        if (*p == Provider::Sqlite && !odbc && settings_.database != QStringLiteral(":memory:")) {
            // Readers go on while one user writes.
            runStatement(QStringLiteral("PRAGMA journal_mode=WAL"));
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

void Connection::forgetStatements() {
    // Prepared statements belong to the Qt connection: drop them before it goes.
    if (!statements_) return;
    statements_->byText.clear();
    statements_->order.clear();
}

QSqlQuery& Connection::prepared(const QString& statement) {
    if (!statements_) statements_ = std::make_unique<StatementCache>();
    StatementCache& c = *statements_;
    auto it = c.byText.find(statement);
    if (it != c.byText.end()) {
        c.order.splice(c.order.begin(), c.order, it->second.second);
        return *it->second.first;
    }
    auto q = std::make_unique<QSqlQuery>(database());
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    q->setForwardOnly(true);
    if (!q->prepare(statement)) throw DbError(q->lastError(), statement);
    if (c.byText.size() >= StatementCache::kCapacity) {
        c.byText.erase(c.order.back());
        c.order.pop_back();
    }
    c.order.push_front(statement);
    QSqlQuery& ref = *q;
    c.byText.emplace(statement, std::make_pair(std::move(q), c.order.begin()));
    return ref;
}

void Connection::disconnect() {
    forgetStatements();
    inTransaction_ = false;
    work_.clear();
    if (!QSqlDatabase::contains(name_)) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        // Closing rolls an open transaction back on every server.
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool Connection::isConnected() const {
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

QSqlDatabase Connection::database() const {
    if (!isConnected()) throw DbError(QStringLiteral("Sem conexão com o servidor de dados."));
    return QSqlDatabase::database(name_, false);
}

void Connection::runStatement(const QString& sql) {
    QSqlQuery q(database());
    if (!q.exec(sql)) throw DbError(q.lastError(), sql);
}

void Connection::startTransaction() {
    if (inTransaction_) throw DbError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    QSqlDatabase db = database();
    if (db.driverName() == QStringLiteral("QSQLITE")) {
        // Take the write lock at once: two users that read and then write
        // would otherwise fail instead of waiting for each other.
        runStatement(QStringLiteral("BEGIN IMMEDIATE"));
    } else if (!db.transaction()) {
        throw DbError(db.lastError(), QStringLiteral("BEGIN"));
    }
    inTransaction_ = true;
}

void Connection::commit() {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    completeWork();
    QSqlDatabase db = database();
    // A failed commit leaves the flag set, so the caller's rollback still runs.
    if (db.driverName() == QStringLiteral("QSQLITE")) {
        runStatement(QStringLiteral("COMMIT"));
    } else if (!db.commit()) {
        throw DbError(db.lastError(), QStringLiteral("COMMIT"));
    }
    inTransaction_ = false;
}

void Connection::rollback() {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    inTransaction_ = false;
    work_.clear();
    QSqlDatabase db = database();
    if (db.driverName() == QStringLiteral("QSQLITE")) {
        runStatement(QStringLiteral("ROLLBACK"));
    } else if (!db.rollback()) {
        throw DbError(db.lastError(), QStringLiteral("ROLLBACK"));
    }
}

void Connection::savepoint(const QString& name) {
    if (!inTransaction_) throw DbError(QStringLiteral("Nenhuma transação aberta nesta conexão."));
    runStatement(dialect().savepoint(name));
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
    if (!sql.isEmpty()) runStatement(sql);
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
