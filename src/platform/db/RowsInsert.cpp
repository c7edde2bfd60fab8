#include "platform/db/RowsInsert.h"

#include "platform/db/BoundDate.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace vkd::db {

namespace {

// SQL Server takes at most 1000 rows in one VALUES list.
int maxRows(const Dialect& dialect) { return dialect.provider() == Provider::SqlServer ? 1000 : 1 << 20; }

// The text of an insert of `rows` rows, kept for the last few shapes: a
// day's rows make some hundred thousand characters. Valid until the next
// call.
const QString& insertText(const Dialect& dialect, const QString& table, const QStringList& columns,
                          const std::vector<bool>& shared, int rows) {
    struct Kept {
        const Dialect* dialect = nullptr;
        QString table;
        QStringList columns;
        std::vector<bool> shared;
        int rows = 0;
        QString sql;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    for (const Kept& k : kept)
        if (k.dialect == &dialect && k.rows == rows && k.table == table && k.columns == columns && k.shared == shared)
            return k.sql;
    Kept& k = kept[next++ % kept.size()];
    const bool sharing = std::find(shared.begin(), shared.end(), true) != shared.end();
    k = Kept{&dialect, table, columns, shared, rows,
             sharing ? dialect.insertRowsSharing(table, columns, shared, rows) : dialect.insertRows(table, columns, rows)};
    return k.sql;
}

// The values of the columns `shared` marks, bound once under :K<c> from
// the first row.
void bindShared(Query& q, const std::vector<Value>& first, const std::vector<bool>& shared) {
    for (size_t c = 0; c < shared.size(); ++c)
        if (shared[c]) q.bindNew(QStringLiteral("K%1").arg(c), first[c]);
}

bool sameValue(const Value& a, const Value& b) {
    if (a.type() != b.type() || a.isNull() != b.isNull()) return false;
    if (a.isNull()) return true;
    switch (a.type()) {
    case SqlType::Text: return a.text() == b.text();
    case SqlType::Integer:
    case SqlType::Money: return a.integer() == b.integer();
    case SqlType::Date: return a.date() == b.date();
    case SqlType::Blob: return a.blob().isNull() == b.blob().isNull() && a.blob() == b.blob();
    }
    return false;
}

// The columns whose value is the same in every row (none for a single
// row), where the server can bind such a value once: a day's company and
// date and the book's constants. A blob always travels with its row.
std::vector<bool> sharedColumns(const std::vector<std::vector<Value>>& rows) {
    std::vector<bool> shared(rows.front().size(), false);
    if (rows.size() < 2) return shared;
    for (size_t c = 0; c < shared.size(); ++c)
        shared[c] = rows.front()[c].type() != SqlType::Blob &&
                    std::all_of(rows.begin() + 1, rows.end(), [&](const auto& row) { return sameValue(row[c], rows.front()[c]); });
    return shared;
}

// The kind of each column, when all its values (its NULLs too) are of one
// kind; none when one is mixed, or is only NULLs of text, which may stand
// for NULLs of any kind.
std::optional<std::vector<SqlType>> columnKinds(const std::vector<std::vector<Value>>& rows, int width) {
    std::vector<SqlType> kinds;
    for (int c = 0; c < width; ++c) {
        const SqlType kind = rows.front()[size_t(c)].type();
        bool allNull = true;
        for (const std::vector<Value>& row : rows) {
            if (row[size_t(c)].type() != kind) return std::nullopt;
            allNull = allNull && row[size_t(c)].isNull();
        }
        if (allNull && kind == SqlType::Text) return std::nullopt;
        kinds.push_back(kind);
    }
    return kinds;
}

// One statement of a few texts holding the rows, where the server takes them.
bool insertedAsText(Connection& connection, const QString& table, const QStringList& columns,
                    const std::vector<std::vector<Value>>& rows, const std::vector<bool>& shared) {
    const auto kinds = columnKinds(rows, int(columns.size()));
    if (!kinds) return false;
    const Dialect& dialect = connection.dialect();
    const QString sql = dialect.insertRowsAsText(table, columns, *kinds, shared);
    if (sql.isEmpty()) return false;
    Query q(connection);
    q.setSql(sql);
    bindShared(q, rows.front(), shared);
    const std::vector<QString> texts = dialect.rowsAsText(rows, *kinds, shared);
    for (size_t i = 0; i < texts.size(); ++i) q.bindNew(QStringLiteral("C%1").arg(i), texts[i]);
    q.execute();
    return true;
}

// One statement with every row in one bound text, where the server reads it.
bool insertedAsOneText(Connection& connection, const QString& table, const QStringList& columns,
                       const std::vector<std::vector<Value>>& rows, const std::vector<bool>& shared) {
    const Dialect& dialect = connection.dialect();
    const QString sql = dialect.insertRowsFromOneText(table, columns, shared);
    if (sql.isEmpty()) return false;
    const QString text = dialect.rowsAsOneText(rows, shared);
    if (text.isNull()) return false;
    Query q(connection);
    q.setSql(sql);
    bindShared(q, rows.front(), shared);
    q.bindNew(QStringLiteral("ROWS"), text);
    q.execute();
    return true;
}

// Each row as wide as the columns, each amount within the limit and each
// date within the calendar (rows sent as texts are never bound one value at
// a time).
void checkRows(const QString& table, const QStringList& columns, const std::vector<std::vector<Value>>& rows) {
    const int width = int(columns.size());
    if (width == 0) throw DbError(QStringLiteral("Nenhuma coluna para inserir em %1.").arg(table));
    for (const std::vector<Value>& row : rows) {
        if (int(row.size()) != width)
            throw DbError(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(row.size()).arg(width));
        for (const Value& v : row) {
            if (v.type() == SqlType::Money && !v.isNull()) checkBoundMoney(v.money());
            if (v.type() == SqlType::Date) checkBoundDate(v.date());
        }
    }
}

// Rows the server does not take whole, bound value by value.
void insertBound(Connection& connection, const QString& table, const QStringList& columns,
                 const std::vector<std::vector<Value>>& rows, std::vector<bool> shared) {
    const int width = int(columns.size());
    const Dialect& dialect = connection.dialect();
    if (dialect.insertRowsSharing(table, columns, shared, 1).isEmpty()) std::fill(shared.begin(), shared.end(), false);
    const int own = int(std::count(shared.begin(), shared.end(), false));
    const int perStatement = std::clamp((connection.maxBoundValues() - (width - own)) / own, 1, maxRows(dialect));
    const int total = int(rows.size());
    // Rows past one statement's bound values go as one text where the server
    // reads one, so the statements do not grow with the rows; fewer keep the
    // bound list, which SQLite takes faster than the same rows as JSON.
    if (total > perStatement && insertedAsOneText(connection, table, columns, rows, shared)) return;
    for (int start = 0; start < total; start += perStatement) {
        const int n = std::min(perStatement, total - start);
        Query q(connection);
        q.setSql(insertText(dialect, table, columns, shared, n));
        q.reserveValues(size_t(n) * size_t(own) + size_t(width - own));
        bindShared(q, rows.front(), shared);
        for (int r = 0; r < n; ++r) {
            const std::vector<Value>& row = rows[size_t(start + r)];
            for (int c = 0, mine = 0; c < width; ++c)
                if (!shared[size_t(c)]) q.bindNew(rowValueName(r, mine++), row[size_t(c)]);
        }
        q.execute();
    }
}

}  // namespace

void insertRows(Connection& connection, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows) {
    if (rows.empty()) return;
    checkRows(table, columns, rows);
    std::vector<bool> shared = sharedColumns(rows);
    if (insertedAsText(connection, table, columns, rows, shared)) return;
    insertBound(connection, table, columns, rows, std::move(shared));
}

void insertRowGroups(Connection& connection, const QString& table, const QStringList& columns,
                     std::vector<std::vector<std::vector<Value>>> groups) {
    // The rows moved, not copied, into one list; each group's size kept to
    // cut it up again where they are bound.
    std::vector<size_t> sizes;
    std::vector<std::vector<Value>> all;
    for (auto& group : groups) {
        sizes.push_back(group.size());
        for (auto& row : group) all.push_back(std::move(row));
    }
    if (all.empty()) return;
    checkRows(table, columns, all);
    if (insertedAsText(connection, table, columns, all, sharedColumns(all))) return;
    auto from = all.begin();
    for (const size_t size : sizes) {
        if (size == 0) continue;
        const std::vector<std::vector<Value>> group(std::make_move_iterator(from), std::make_move_iterator(from + qsizetype(size)));
        from += qsizetype(size);
        insertBound(connection, table, columns, group, sharedColumns(group));
    }
}

}  // namespace vkd::db
