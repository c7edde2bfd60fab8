#include "platform/db/RowsInsert.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vkd::db {

namespace {

// SQL Server takes at most 1000 rows in one VALUES list.
int maxRows(const Dialect& dialect) { return dialect.provider() == Provider::SqlServer ? 1000 : 1 << 20; }

}  // namespace

void insertRows(Connection& connection, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows) {
    if (rows.empty()) return;
    const int width = int(columns.size());
    if (width == 0) throw DbError(QStringLiteral("Nenhuma coluna para inserir em %1.").arg(table));
    const Dialect& dialect = connection.dialect();
    const int perStatement = std::clamp(dialect.maxParameters() / width, 1, maxRows(dialect));
    const int total = int(rows.size());
    for (int start = 0; start < total; start += perStatement) {
        const int n = std::min(perStatement, total - start);
        Query q(connection);
        q.setSql(dialect.insertRows(table, columns, n));
        q.reserveValues(size_t(n) * size_t(width));
        for (int r = 0; r < n; ++r) {
            const std::vector<Value>& row = rows[size_t(start + r)];
            if (int(row.size()) != width)
                throw DbError(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(row.size()).arg(width));
            for (int c = 0; c < width; ++c) q.bindNew(rowValueName(r, c), row[size_t(c)]);
        }
        q.execute();
    }
}

}  // namespace vkd::db
