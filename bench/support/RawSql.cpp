/*
 * Runs SQL straight through sqlite3 or libpq; the constructor opens one of the two, and later code
 * tells them apart by which handle is non-null. rows() and exec() both go through run(), which
 * gets a cached statement from prepared(), binds the values in the order their names occur in the
 * text and copies each cell out as text. The cached statements belong to the connection, so they
 * have to go before it is closed. Failures reported by either library while opening, preparing or
 * running become std::runtime_error.
 */
#include "bench/support/RawSql.h"

#include "platform/db/Connection.h"
#include "platform/db/Placeholders.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vkd::bench {

// One prepared statement: lite is set on SQLite, pgName on PostgreSQL. sqlite3_finalize ignores a
// null pointer, so the same destructor serves both.
struct RawSql::Statement {
    QStringList names;  // parameter i + 1
    sqlite3_stmt* lite = nullptr;
    QByteArray pgName;
    ~Statement() { sqlite3_finalize(lite); }
};

namespace {

QByteArray pgConnectionString(const db::ConnectionSettings& s) {
    const auto quoted = [](const QString& v) {
        QString q = v;
        // Backslashes are doubled first; the other way round, those added before quotes would be
        // doubled too. The value it's becomes 'it\'s'.
        q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + q + QLatin1Char('\'');
    };
    // One arg() call with three values replaces all marks in a single pass, so a value that itself
    // contains %2 is left as it is.
    QString c = QStringLiteral("host=%1 dbname=%2 user=%3").arg(quoted(s.server), quoted(s.database), quoted(s.user));
    if (s.port > 0) c += QStringLiteral(" port=%1").arg(s.port);
    // A port of 0 or an empty password is left out, and libpq falls back on its own defaults.
    if (!s.password.isEmpty()) c += QStringLiteral(" password=") + quoted(s.password);
    return c.toUtf8();
}

// The cast is what tells the server a parameter's type, since PQprepare is called without a type
// list. It is also part of the cache key in prepared().
const char* pgCast(const db::Value& v) {
    switch (v.type()) {
    case db::SqlType::Money: return "::NUMERIC";
    case db::SqlType::Date: return "::DATE";
    case db::SqlType::Integer: return "::INTEGER";
    case db::SqlType::Blob: return "::BYTEA";
    case db::SqlType::Text: break;
    }
    return "::VARCHAR";
}

// Money becomes plain decimal text here, for PostgreSQL only: run() binds SQLite's amounts and
// integers as 64-bit numbers without coming through this function.
QByteArray pgText(const db::Value& v) {
    switch (v.type()) {
    case db::SqlType::Money: return v.money().toPlainString().toUtf8();
    case db::SqlType::Date: return v.date().toString(Qt::ISODate).toUtf8();
    case db::SqlType::Integer: return QByteArray::number(v.integer());
    case db::SqlType::Blob: return v.blob();
    case db::SqlType::Text: break;
    }
    return v.text().toUtf8();
}

}  // namespace

RawSql::RawSql(const BenchDatabase& database) : backend_(database.backend()) {
    // NOMUTEX leaves the connection without a lock of its own, so one RawSql must not be used by
    // two threads at once.
    if (backend_ == Backend::Sqlite) {
        if (sqlite3_open_v2(database.sqliteFile().toUtf8().constData(), &lite_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("sqlite open failed");
        // Waits up to 10 seconds for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(lite_, 10000);
        exec(QStringLiteral("PRAGMA synchronous = OFF"));
        exec(QStringLiteral("PRAGMA cache_size = %1").arg(db::kSqlitePageCacheKib));
        return;
    }
    pg_ = PQconnectdb(pgConnectionString(database.settings()).constData());
    if (PQstatus(pg_) != CONNECTION_OK) throw std::runtime_error(std::string("libpq: ") + PQerrorMessage(pg_));
    for (const QString& s : database.settings().sessionStatements) exec(s);
}

RawSql::~RawSql() {
    // Must come first: sqlite3_close refuses to close while a statement is not finalized, and the
    // connection would stay open.
    statements_.clear();
    if (lite_) sqlite3_close(lite_);
    if (pg_) PQfinish(pg_);
}

// Returns the cached statement for this text, preparing it on first use. On PostgreSQL the key
// also carries each value's cast, because the cast is written into the prepared text: "A = :X"
// with an integer becomes "A = ($1::INTEGER)", and the same SQL with a text value is a second
// statement. A SQLite key is the SQL alone, as its placeholder is a bare question mark.
RawSql::Statement& RawSql::prepared(const QString& sql, const Values& values) {
    const std::vector<db::Placeholder> placeholders = db::findPlaceholders(sql);
    QString key = sql;
    if (pg_)
        for (const db::Placeholder& p : placeholders) key += QLatin1Char('|') + QLatin1String(pgCast(values.value(p.name)));
    if (auto it = statements_.find(key); it != statements_.end()) return **it;

    auto s = std::make_shared<Statement>();
    QString text;
    qsizetype pos = 0;
    // A name that occurs twice gets two entries in names and two parameters, $1 and $2; run() then
    // binds the same value to both.
    for (const db::Placeholder& p : placeholders) {
        text += sql.mid(pos, p.start - pos);
        s->names << p.name;
        text += pg_ ? QStringLiteral("($%1%2)").arg(s->names.size()).arg(QLatin1String(pgCast(values.value(p.name))))
                    : QStringLiteral("?");
        pos = p.start + p.length;
    }
    text += sql.mid(pos);
    const QByteArray utf8 = text.toUtf8();
    if (lite_) {
        if (sqlite3_prepare_v2(lite_, utf8.constData(), int(utf8.size()), &s->lite, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(lite_) + " in " + utf8.toStdString());
    } else {
        // The counter makes each name unique within the connection: raw1, raw2 and so on.
        s->pgName = "raw" + QByteArray::number(++nextName_);
        PGresult* r = PQprepare(pg_, s->pgName.constData(), utf8.constData(), 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The message belongs to the result, so it is copied before PQclear frees it.
        const std::string error = ok ? std::string() : PQresultErrorMessage(r);
        PQclear(r);
        if (!ok) throw std::runtime_error("libpq prepare: " + error + " in " + utf8.toStdString());
    }
    // Reached only after a successful prepare, so a failed statement is not cached. The reference
    // returned stays valid when the hash grows, since the hash moves the shared pointers and not
    // the Statement.
    statements_.insert(key, s);
    return *s;
}

// `changed` may be null when the caller has no use for the count. A name missing from `values`
// throws, while a value that is present but null is bound as SQL NULL.
RawRows RawSql::run(const QString& sql, const Values& values, long long* changed) {
    Statement& s = prepared(sql, values);
    RawRows out;
    const auto valueOf = [&](int i) {
        const auto it = values.constFind(s.names[i]);
        if (it == values.constEnd()) throw std::runtime_error("no value for :" + s.names[i].toStdString());
        return *it;
    };
    if (lite_) {
        // SQLITE_STATIC makes SQLite use these bytes in place without a copy, so they have to
        // outlive the stepping below.
        std::vector<QByteArray> texts(size_t(s.names.size()));
        for (int i = 0; i < s.names.size(); ++i) {
            const db::Value v = valueOf(i);
            int rc;
            if (v.isNull()) rc = sqlite3_bind_null(s.lite, i + 1);
            else if (v.type() == db::SqlType::Integer) rc = sqlite3_bind_int64(s.lite, i + 1, v.integer());
            else if (v.type() == db::SqlType::Money) rc = sqlite3_bind_int64(s.lite, i + 1, v.money().units());
            else {
                texts[size_t(i)] = pgText(v);
                rc = sqlite3_bind_text(s.lite, i + 1, texts[size_t(i)].constData(), int(texts[size_t(i)].size()),
                                       SQLITE_STATIC);
            }
            if (rc != SQLITE_OK) throw std::runtime_error(std::string("sqlite bind: ") + sqlite3_errmsg(lite_));
        }
        const int columns = sqlite3_column_count(s.lite);
        int rc;
        while ((rc = sqlite3_step(s.lite)) == SQLITE_ROW) {
            QStringList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                // The text is fetched before its length because sqlite3_column_bytes reports the
                // size of the form the cell was last converted to. A null pointer here is SQL NULL
                // and becomes a null QString.
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s.lite, c));
                row << (t ? QString::fromUtf8(t, sqlite3_column_bytes(s.lite, c)) : QString());
            }
            out.push_back(std::move(row));
        }
        // Reset comes before the check of rc, so the cached statement can be run again even after
        // a failed step. Clearing the bindings drops the pointers into `texts`, which ends with
        // this call.
        sqlite3_reset(s.lite);
        sqlite3_clear_bindings(s.lite);
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(lite_));
        if (changed) *changed = sqlite3_changes(lite_);
        return out;
    }
    std::vector<QByteArray> texts(size_t(s.names.size()));
    // The pointers start out null, and libpq sends a null pointer as SQL NULL; the loop therefore
    // just skips null values.
    std::vector<const char*> params(size_t(s.names.size()));
    for (int i = 0; i < s.names.size(); ++i) {
        const db::Value v = valueOf(i);
        if (v.isNull()) continue;
        texts[size_t(i)] = pgText(v);
        params[size_t(i)] = texts[size_t(i)].constData();
    }
    PGresult* r = PQexecPrepared(pg_, s.pgName.constData(), int(params.size()), params.data(), nullptr, nullptr, 0);
    const ExecStatusType st = PQresultStatus(r);
    // A statement that returns rows ends in TUPLES_OK, even with no rows, and one that returns
    // none in COMMAND_OK.
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        const std::string error = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("libpq: " + error + " in " + sql.toStdString());
    }
    const int n = PQntuples(r), columns = PQnfields(r);
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << (PQgetisnull(r, i, c) ? QString() : QString::fromUtf8(PQgetvalue(r, i, c), PQgetlength(r, i, c)));
        out.push_back(std::move(row));
    }
    // PQcmdTuples returns text, which is empty for a command such as BEGIN; that converts to 0.
    if (changed) *changed = QByteArray(PQcmdTuples(r)).toLongLong();
    PQclear(r);
    return out;
}

RawRows RawSql::rows(const QString& sql, const Values& values) { return run(sql, values, nullptr); }

long long RawSql::exec(const QString& sql, const Values& values) {
    long long changed = 0;
    run(sql, values, &changed);
    return changed;
}

// IMMEDIATE takes SQLite's write lock at the start, so any wait for another writer happens here
// and not at the first write inside the transaction.
void RawSql::begin() { exec(lite_ ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")); }
void RawSql::commit() { exec(QStringLiteral("COMMIT")); }

// Reverses the form run() binds: on SQLite the cell holds whole units, so "125000" is 12.5, and on
// PostgreSQL it is decimal text such as "12.5000". A NULL or empty cell counts as zero.
Money RawSql::money(const QString& cell) const {
    if (cell.isEmpty()) return Money();
    if (lite_) return Money::fromUnits(cell.toLongLong());
    return Money::parseOrThrow(cell);
}

}  // namespace vkd::bench
