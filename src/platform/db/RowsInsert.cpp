#include "platform/db/RowsInsert.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <optional>

namespace vkd::db {

namespace {

// SQL Server takes at most 1000 rows in one VALUES list.
int maxRows(const Dialect& dialect) { return dialect.provider() == Provider::SqlServer ? 1000 : 1 << 20; }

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

// One statement with one array per column, where the server takes them.
bool insertedAsArrays(Connection& connection, const QString& table, const QStringList& columns,
                      const std::vector<std::vector<Value>>& rows) {
    const auto kinds = columnKinds(rows, int(columns.size()));
    if (!kinds) return false;
    const Dialect& dialect = connection.dialect();
    const QString sql = dialect.insertColumnArrays(table, columns, *kinds);
    if (sql.isEmpty()) return false;
    Query q(connection);
    q.setSql(sql);
    for (int c = 0; c < int(columns.size()); ++c) q.bindNew(QStringLiteral("C%1").arg(c), dialect.columnArray(rows, c));
    q.execute();
    return true;
}

// One statement with every row in one bound text, where the server reads it.
bool insertedAsText(Connection& connection, const QString& table, const QStringList& columns,
                    const std::vector<std::vector<Value>>& rows) {
    const Dialect& dialect = connection.dialect();
    const QString sql = dialect.insertRowsText(table, columns);
    if (sql.isEmpty()) return false;
    const QString text = dialect.rowsText(rows);
    if (text.isNull()) return false;
    Query q(connection);
    q.setSql(sql);
    q.bindNew(QStringLiteral("ROWS"), text);
    q.execute();
    return true;
}

}  // namespace

void insertRows(Connection& connection, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows) {
    if (rows.empty()) return;
    const int width = int(columns.size());
    if (width == 0) throw DbError(QStringLiteral("Nenhuma coluna para inserir em %1.").arg(table));
    for (const std::vector<Value>& row : rows)
        if (int(row.size()) != width)
            throw DbError(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(row.size()).arg(width));
    if (insertedAsArrays(connection, table, columns, rows) || insertedAsText(connection, table, columns, rows)) return;
    const Dialect& dialect = connection.dialect();
    const int perStatement = std::clamp(connection.maxBoundValues() / width, 1, maxRows(dialect));
    const int total = int(rows.size());
    for (int start = 0; start < total; start += perStatement) {
        const int n = std::min(perStatement, total - start);
        Query q(connection);
        q.setSql(dialect.insertRows(table, columns, n));
        q.reserveValues(size_t(n) * size_t(width));
        for (int r = 0; r < n; ++r) {
            const std::vector<Value>& row = rows[size_t(start + r)];
            for (int c = 0; c < width; ++c) q.bindNew(rowValueName(r, c), row[size_t(c)]);
        }
        q.execute();
    }
}

}  // namespace vkd::db
