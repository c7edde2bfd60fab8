/*
 * Builds the registries' INSERT, UPDATE, DELETE and existence queries from lists of column and
 * value pairs. Names go into the SQL text after requirePlainIdentifier, while values travel as
 * bound parameters. Statements with a condition share whereClause, which binds the key on the same
 * query. No function here begins or commits a transaction, so grouping several writes is up to the
 * caller.
 */
#include "masterdata/RecordSql.h"

#include "platform/db/Identifier.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace vkd::masterdata {

namespace {

// "A = :K_A AND B = :K_B", the key values bound under a prefix of their own
// so that a column may be both set and keyed.
QString whereClause(const Columns& key, db::Query& q) {
    // The key needs at least one column: with none the text is empty and the statement would end
    // at WHERE. A NULL key value matches no row, since in SQL "= NULL" is not true.
    QStringList terms;
    for (const auto& [column, value] : key) {
        db::requirePlainIdentifier(column);
        terms << column + QStringLiteral(" = :K_") + column;
        q.bind(QStringLiteral("K_") + column, value);
    }
    return terms.join(QStringLiteral(" AND "));
}

}  // namespace

void insertRow(const QString& table, const Columns& values) {
    db::Query q;
    QStringList names, params;
    for (const auto& [column, value] : values) {
        // Names and parameters grow in the same pass, so the n-th name meets the n-th parameter.
        names << db::requirePlainIdentifier(column);
        params << QLatin1Char(':') + column;
        q.bind(column, value);
    }
    q.add(QStringLiteral("INSERT INTO %1 (%2)").arg(db::requirePlainIdentifier(table), names.join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (%1)").arg(params.join(QStringLiteral(", "))));
    q.execute();
}

int updateRows(const QString& table, const Columns& values, const Columns& key) {
    db::Query q;
    QStringList sets;
    for (const auto& [column, value] : values) {
        // Setting COD on the row keyed by COD gives "SET COD = :COD WHERE COD = :K_COD", so the
        // new and the old value stay apart.
        sets << db::requirePlainIdentifier(column) + QStringLiteral(" = :") + column;
        q.bind(column, value);
    }
    const QString where = whereClause(key, q);
    q.add(QStringLiteral("UPDATE %1 SET %2").arg(db::requirePlainIdentifier(table), sets.join(QStringLiteral(", "))));
    q.add(QStringLiteral("WHERE ") + where);
    return q.execute();
}

int lockRows(const QString& table, const QString& column, const Columns& key) {
    db::Query q;
    const QString where = whereClause(key, q);
    const QString c = db::requirePlainIdentifier(column);
    // %2 appears twice so that the column is set to itself: the row is locked and keeps its value.
    q.add(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(db::requirePlainIdentifier(table), c, where));
    return q.execute();
}

int deleteRows(const QString& table, const Columns& key) {
    db::Query q;
    const QString where = whereClause(key, q);
    q.add(QStringLiteral("DELETE FROM %1 WHERE %2").arg(db::requirePlainIdentifier(table), where));
    return q.execute();
}

bool rowExists(const QString& table, const Columns& key) {
    db::Query q;
    const QString where = whereClause(key, q);
    q.add(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2").arg(db::requirePlainIdentifier(table), where));
    q.open();
    // COUNT without grouping returns one row even when nothing matches, so N can be read straight
    // away.
    return q.fieldByName(QStringLiteral("N")).asInt() > 0;
}

}  // namespace vkd::masterdata
