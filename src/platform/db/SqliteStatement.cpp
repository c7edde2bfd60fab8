/*
 * Runs one prepared SQLite statement directly through the C library, on a handle taken from Qt's
 * driver. The constructor prepares the text and accepts exactly one command; run() can then be
 * called repeatedly, each time resetting, binding a full set of values and stepping, either to
 * execute or to append rows to the caller's cells. Library errors go through fail(), which throws
 * with the statement's text. The object owns the prepared statement but not the connection, which
 * must outlive it.
 */
#include "platform/db/SqliteStatement.h"

#include "platform/db/DbError.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace vkd::db {

namespace {

// Qt's driver binds NULL for a null variant and for a null text or blob.
bool isNull(const QVariant& v) {
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    default: return false;
    }
}

}  // namespace

sqlite3* sqliteHandle(const QVariant& driverHandle) {
    // The type name is compared before the cast, because another driver's handle read as sqlite3*
    // would be a wild pointer. The variant holds the pointer itself, so constData() points to a
    // pointer.
    if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(driverHandle.constData());
}

SqliteStatement::SqliteStatement(sqlite3* db, const QString& text, const QString& statement)
    : db_(db), statement_(statement) {
    const void* tail = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, text.utf16(), int(text.size() * sizeof(QChar)), &stmt_, &tail);
    if (rc != SQLITE_OK) fail(rc);
    // Blank text, or only a comment, prepares without error but yields no statement.
    if (!stmt_) throw DbError(QStringLiteral("Comando vazio."), statement_);
    // SQLite compiles the first command only and sets `tail` just past it, semicolon included.
    // Whitespace may follow; anything else would be silently left unrun, so it is refused.
    const QStringView rest(static_cast<const QChar*>(tail),
                           text.constData() + text.size() - static_cast<const QChar*>(tail));
    if (!rest.trimmed().isEmpty()) {
        // A destructor does not run when its constructor throws, so the statement is released
        // here.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DbError(QStringLiteral("Mais de um comando no mesmo texto."), statement_);
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }

QStringList SqliteStatement::columnNames() const {
    QStringList names;
    const int n = sqlite3_column_count(stmt_);
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << QString(static_cast<const QChar*>(sqlite3_column_name16(stmt_, i))).remove(QLatin1Char('"'));
    return names;
}

void SqliteStatement::fail(int code) {
    // Copied before the reset, since later calls on the connection can replace the message.
    const QString text = QString(static_cast<const QChar*>(sqlite3_errmsg16(db_)));
    if (stmt_) sqlite3_reset(stmt_);
    throw DbError::fromServer(QString::number(code), text, statement_);
}

// Without `cells` it executes and returns the changed rows; with it, it appends the result row
// after row and returns the row count.
int SqliteStatement::run(const std::vector<QVariant>& values, std::vector<QVariant>* cells) {
    // SQLite refuses to bind to a statement still in the middle of a run, as one left by an
    // exception could be.
    sqlite3_reset(stmt_);
    if (int(values.size()) != parameterCount())
        throw DbError(QStringLiteral("Quantidade de parâmetros incorreta."), statement_);
    // Texts go in as UTF-8, the database's own encoding; they and the
    // values stay alive until the run ends, so SQLite need not copy them.
    std::vector<QByteArray> texts;
    texts.reserve(values.size());  // no reallocation: the bound pointers stay
    for (int i = 0; i < int(values.size()); ++i) {
        const QVariant& v = values[size_t(i)];
        int rc;
        if (isNull(v)) {
            rc = sqlite3_bind_null(stmt_, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const auto* b = static_cast<const QByteArray*>(v.constData());
                // An empty but non-null array still has a non-null pointer, so it is stored as an
                // empty blob and not as NULL. Parameters count from 1.
                rc = sqlite3_bind_blob(stmt_, i + 1, b->constData(), int(b->size()), SQLITE_STATIC);
                break;
            }
            case QMetaType::Int: rc = sqlite3_bind_int(stmt_, i + 1, v.toInt()); break;
            case QMetaType::LongLong:
            case QMetaType::UInt: rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong()); break;
            case QMetaType::QString: {
                const QByteArray& utf8 = texts.emplace_back(static_cast<const QString*>(v.constData())->toUtf8());
                rc = sqlite3_bind_text(stmt_, i + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
                break;
            }
            default: {
                const QByteArray& utf8 = texts.emplace_back(v.toString().toUtf8());
                rc = sqlite3_bind_text(stmt_, i + 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) fail(rc);
    }

    if (!cells) {
        // One step completes a write. A returned row is also accepted, and the reset then ends the
        // statement without reading further.
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(rc);
        sqlite3_reset(stmt_);
        return sqlite3_changes(db_);
    }
    const int n = sqlite3_column_count(stmt_);
    // A text the same as the column's text of the row before (a report's
    // company, account, date, bank) shares that row's value instead of
    // being decoded into a new one.
    struct Previous {
        std::string bytes;
        size_t cell = 0;  // where its value is in `cells`; valid with `seen`
        bool seen = false;
    };
    std::vector<Previous> previous(static_cast<size_t>(n));
    // The previous run's row count is the guess for this one.
    cells->reserve(cells->size() + rowsBefore_ * size_t(n));
    int rows = 0;
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) fail(rc);
        // Grows by more than double, so long results are not moved at every row: with three
        // columns, room for 48 cells, then 2 * 48 + 48 = 144.
        if (cells->capacity() < cells->size() + size_t(n)) cells->reserve(2 * cells->size() + 16 * size_t(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER: cells->emplace_back(qlonglong(sqlite3_column_int64(stmt_, i))); break;
            case SQLITE_NULL: cells->emplace_back(QMetaType::fromType<QString>()); break;
            case SQLITE_BLOB:
                cells->emplace_back(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, i)),
                                               sqlite3_column_bytes(stmt_, i)));
                break;
            default: {  // text, and floats as their text (high precision); read as
                        // UTF-8, which Qt converts faster than SQLite's UTF-16
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
                // Asked after sqlite3_column_text, because the length refers to the form last
                // converted to, here UTF-8. The pointer lasts only until the next step, so the
                // bytes are copied below.
                const size_t length = size_t(sqlite3_column_bytes(stmt_, i));
                Previous& before = previous[size_t(i)];
                // A NULL, integer or blob in between leaves `before` untouched, so the match may
                // be with a text several rows back.
                if (before.seen && before.bytes.size() == length && std::memcmp(before.bytes.data(), p, length) == 0) {
                    // Copying the variant shares the text's storage. A position is kept, not a
                    // pointer, because growing `cells` moves its elements.
                    cells->push_back((*cells)[before.cell]);
                    break;
                }
                before.bytes.assign(p, length);
                before.cell = cells->size();
                before.seen = true;
                cells->emplace_back(QString::fromUtf8(p, qsizetype(length)));
                break;
            }
            }
        }
        ++rows;
    }
    // Ends the read, so no open cursor holds a lock on the database after the rows are copied.
    sqlite3_reset(stmt_);
    rowsBefore_ = size_t(rows);
    return rows;
}

}  // namespace vkd::db
