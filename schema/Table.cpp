/*
 * Expands column series and turns a Table definition into the SQL that creates it and its indexes.
 * The dialect words the columns and the CREATE TABLE, while the index statements are the same for
 * each dialect. Key and index columns are checked against the column list by exact, case-sensitive
 * name.
 */
#include "schema/Table.h"

#include "platform/db/DbError.h"
#include "platform/db/Identifier.h"

#include <algorithm>

namespace vkd::schema {

namespace {

// The number of digits is a minimum, not a limit: with digits 1, 2 gives C_PR2 and 12 gives
// C_PR12.
QString numbered(const QString& prefix, int n, int digits) {
    return prefix + QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
}

}  // namespace

// Both ends are included, and a first above last gives an empty list.
std::vector<Column> Column::series(Column (*make)(const QString&), const QString& prefix, int first, int last,
                                   int digits) {
    std::vector<Column> out;
    for (int n = first; n <= last; ++n) out.push_back(make(numbered(prefix, n, digits)));
    return out;
}

std::vector<Column> Column::series(Column (*make)(const QString&, int), int width, const QString& prefix, int first,
                                   int last, int digits) {
    std::vector<Column> out;
    for (int n = first; n <= last; ++n) out.push_back(make(numbered(prefix, n, digits), width));
    return out;
}

std::vector<Column> join(std::initializer_list<std::vector<Column>> parts) {
    std::vector<Column> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

QString createTableSql(const Table& table, const db::Dialect& dialect) {
    QStringList definitions;
    for (const Column& c : table.columns)
        definitions << dialect.columnDefinition(c.name, c.kind, c.width,
                                                c.notNull || table.primaryKey.contains(c.name));
    for (const QString& key : table.primaryKey) {
        const bool known = std::any_of(table.columns.begin(), table.columns.end(),
                                       [&](const Column& c) { return c.name == key; });
        if (!known) throw db::DbError(QStringLiteral("Chave %1 fora das colunas de %2").arg(key, table.name));
    }
    return dialect.createTable(table.name, definitions, table.primaryKey);
}

// Index numbers start at 1 and follow the position in the list, so reordering a table's indexes
// renames them.
QStringList createIndexSql(const Table& table) {
    QStringList out;
    for (size_t i = 0; i < table.indexes.size(); ++i) {
        for (const QString& column : table.indexes[i]) {
            const bool known = std::any_of(table.columns.begin(), table.columns.end(),
                                           [&](const Column& c) { return c.name == column; });
            if (!known) throw db::DbError(QStringLiteral("Índice em %1 fora das colunas de %2").arg(column, table.name));
        }
        out << QStringLiteral("CREATE INDEX %1_I%2 ON %1 (%3)")
                   .arg(db::requirePlainIdentifier(table.name))
                   .arg(i + 1)
                   .arg(table.indexes[i].join(QStringLiteral(", ")));
    }
    return out;
}

}  // namespace vkd::schema
