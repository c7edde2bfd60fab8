/*
 * Reads from the server's catalog which columns each index of a table covers, and decides whether
 * a wanted index would add anything. tableIndexes picks the catalog query for the connection's
 * provider and folds its rows, one per column, into one list per index. servedBy then compares
 * those lists with the wanted columns. UpgradeRun calls the two in that order before it creates an
 * index.
 */
#include "shell/UpgradeIndexes.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vkd::shell::upgrade {

namespace {

// One row per indexed column: INDEX_NAME, POSITION, COLUMN_NAME, in index
// and position order, of the table named :T.
QString catalogRead(db::Provider provider) {
    // The four queries must return the same three columns in the same order, because tableIndexes
    // reads them by number. The sort is needed as well: rows of one index have to be adjacent and
    // in column position.
    switch (provider) {
    case db::Provider::Sqlite:
        return QStringLiteral("SELECT L.name AS INDEX_NAME, I.seqno AS POSITION, I.name AS COLUMN_NAME"
                              " FROM pragma_index_list(:T) L, pragma_index_info(L.name) I ORDER BY 1, 2");
    case db::Provider::PostgreSql:
        // The table as the search path finds it, as the script's statements do.
        return QStringLiteral("SELECT I.relname AS INDEX_NAME, K.N AS POSITION, A.attname AS COLUMN_NAME"
                              " FROM pg_index X JOIN pg_class I ON I.oid = X.indexrelid"
                              " CROSS JOIN LATERAL unnest(X.indkey::int2[]) WITH ORDINALITY AS K(ATTNUM, N)"
                              " JOIN pg_attribute A ON A.attrelid = X.indrelid AND A.attnum = K.ATTNUM"
                              " WHERE X.indrelid = to_regclass(:T) ORDER BY 1, 2");
    case db::Provider::Oracle:
        // This view lists the connected user's own indexes, and Oracle keeps unquoted names in
        // upper case, which is why the caller binds the table name that way.
        return QStringLiteral("SELECT INDEX_NAME, COLUMN_POSITION AS POSITION, COLUMN_NAME FROM USER_IND_COLUMNS"
                              " WHERE TABLE_NAME = :T ORDER BY 1, 2");
    case db::Provider::SqlServer:
        // Included columns have key_ordinal 0. They are stored with the index but do not order it,
        // so they must not count as part of its key.
        return QStringLiteral("SELECT I.name AS INDEX_NAME, C.key_ordinal AS POSITION, L.name AS COLUMN_NAME"
                              " FROM sys.indexes I JOIN sys.index_columns C ON C.object_id = I.object_id"
                              " AND C.index_id = I.index_id"
                              " JOIN sys.columns L ON L.object_id = C.object_id AND L.column_id = C.column_id"
                              " WHERE I.object_id = OBJECT_ID(:T) AND C.key_ordinal > 0 ORDER BY 1, 2");
    }
    return QString();
}

}  // namespace

std::vector<QStringList> tableIndexes(db::Connection& connection, const QString& table) {
    std::vector<QStringList> out;
    const std::optional<db::Provider> provider = connection.provider();
    // Without a provider there is no catalog query to choose, so the answer is the same as for a
    // table without indexes.
    if (!provider) return out;
    try {
        db::Query q(connection);
        q.setSql(catalogRead(*provider));
        q.bind(QStringLiteral("T"), table.toUpper());
        q.open();
        QString current;
        for (; !q.eof(); q.next()) {
            const QString name = q.cell(0).asString();
            // A change of name starts the next index. Rows VKDDOCUM_I1/D_EMP, VKDDOCUM_I1/D_VEN,
            // VKDDOCUM_I2/D_EMP give the lists {D_EMP, D_VEN} and {D_EMP}. The test for an empty
            // result opens the first list whatever its name is.
            if (out.empty() || name != current) out.emplace_back();
            current = name;
            out.back() << q.cell(2).asString().trimmed().toUpper();
        }
    } catch (const db::DbError&) {
        // A reading that broke off may have left an index with part of its columns, so all of it
        // is dropped. The caller then tries to create its index and lets the server answer.
        out.clear();
    }
    return out;
}

// Order counts: an index on (F_EMP, F_VEN, F_CLI) serves (F_EMP, F_VEN), but one on (F_VEN, F_EMP)
// does not. An empty `columns` is served by whatever index exists, so callers must pass real
// columns.
bool servedBy(const std::vector<QStringList>& existing, const QStringList& columns) {
    return std::any_of(existing.begin(), existing.end(), [&](const QStringList& index) {
        // The size test has to come first, since std::equal takes its length from `columns` and
        // would run past the end of a shorter index.
        return index.size() >= columns.size() &&
               std::equal(columns.begin(), columns.end(), index.begin(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
    });
}

}  // namespace vkd::shell::upgrade
