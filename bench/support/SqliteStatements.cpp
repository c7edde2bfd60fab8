/*
 * Keeps a list of SQLite statements that are prepared once and then run by index. prepare() turns
 * named parameters into question marks and remembers their order; run() binds by that order, steps
 * to the end and resets the statement for the next call. Errors from the library go through
 * fail(), which adds the connection's own message.
 */
#include "bench/support/SqliteStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/Placeholders.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vkd::bench {

SqliteStatements::SqliteStatements(const QString& file) {
    // NOMUTEX means the connection does no locking of its own, so it must stay with one thread at
    // a time.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        fail("open");
    sqlite3_busy_timeout(db_, 10000);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous = OFF");
    exec(QStringLiteral("PRAGMA cache_size = %1").arg(db::kSqlitePageCacheKib).toUtf8().constData());
}

SqliteStatements::~SqliteStatements() {
    // Statements are finalized first, since sqlite3_close refuses while any are left. Prepared has
    // no destructor that would do it.
    for (Prepared& p : prepared_) sqlite3_finalize(p.statement);
    sqlite3_close(db_);
}

void SqliteStatements::fail(const char* what) {
    // SQLite leaves the handle null when it cannot even allocate the connection, and then there is
    // no message to ask for.
    throw std::runtime_error(std::string("sqlite ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : "no connection"));
}

void SqliteStatements::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

int SqliteStatements::prepare(const QString& sql) {
    Prepared p;
    QString text;
    qsizetype pos = 0;
    for (const db::Placeholder& ph : db::findPlaceholders(sql)) {
        text += sql.mid(pos, ph.start - pos) + QLatin1Char('?');
        // One entry for each occurrence, so a name used twice fills two question marks with the
        // same value.
        p.names << ph.name;
        pos = ph.start + ph.length;
    }
    text += sql.mid(pos);
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &p.statement, nullptr) != SQLITE_OK) fail("prepare");
    prepared_.push_back(std::move(p));
    return int(prepared_.size()) - 1;
}

// Each parameter is bound again on every run, so nothing from the previous run is left even though
// a reset keeps bindings.
void SqliteStatements::run(int statement, const QMap<QString, db::Value>& values) {
    Prepared& p = prepared_[statement];
    for (int i = 0; i < p.names.size(); ++i) {
        const auto it = values.constFind(p.names[i]);
        if (it == values.constEnd()) throw std::runtime_error("no value for :" + p.names[i].toStdString());
        const db::Value& v = *it;
        int rc;
        // Tested before the type, because a null value still has a type but nothing to read.
        if (v.isNull()) {
            rc = sqlite3_bind_null(p.statement, i + 1);
        } else {
            switch (v.type()) {
            case db::SqlType::Integer: rc = sqlite3_bind_int64(p.statement, i + 1, v.integer()); break;
            // Whole units of 1/10,000: 12.5 is bound as 125000.
            case db::SqlType::Money: rc = sqlite3_bind_int64(p.statement, i + 1, v.money().units()); break;
            case db::SqlType::Date: {
                const QByteArray iso = v.date().toString(Qt::ISODate).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes; `iso` is gone at the end of this
                // block, before the statement is stepped.
                rc = sqlite3_bind_text(p.statement, i + 1, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.text().toUtf8();
                rc = sqlite3_bind_text(p.statement, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) fail("bind");
    }
    int rc;
    const int columns = sqlite3_column_count(p.statement);
    // Every value of every row read, as the program's queries read them.
    while ((rc = sqlite3_step(p.statement)) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c)
            sqlite3_column_type(p.statement, c) == SQLITE_BLOB ? (void)sqlite3_column_blob(p.statement, c)
                                                               : (void)sqlite3_column_text(p.statement, c);
    // Done before the check, so the statement is ready for another run even when this one failed.
    sqlite3_reset(p.statement);
    if (rc != SQLITE_DONE) fail("step");
}

}  // namespace vkd::bench
