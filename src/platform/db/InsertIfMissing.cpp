/*
 * Builds the SQL for inserts that must cope with a row already there, in two shapes: INSERT with
 * ON CONFLICT, and MERGE. Both take the same table, column and key lists, check them before the
 * text is composed, and name each bound value after its column. Nothing is run here; the caller
 * gets the text and binds the values.
 */
#include "platform/db/DbError.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"

namespace vkd::db {

namespace {

void checkNames(const QString& table, const QStringList& columns, const QStringList& key) {
    requirePlainIdentifier(table);
    if (columns.isEmpty() || key.isEmpty())
        throw DbError(QStringLiteral("Inclusão condicional sem colunas ou sem chave em %1").arg(table));
    for (const QString& c : columns) requirePlainIdentifier(c);
    // Key names get no identifier check of their own: each must be among the columns, which have
    // just passed it. The comparison is case-sensitive, so key and columns must be spelled alike.
    for (const QString& k : key)
        if (!columns.contains(k))
            throw DbError(QStringLiteral("Coluna de chave %1 fora da inclusão em %2").arg(k, table));
}

QStringList prefixed(const QString& prefix, const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << prefix + n;
    return out;
}

// INSERT ... VALUES (...) ON CONFLICT (key) DO <action>.
QString insertOnConflict(const QString& table, const QStringList& columns, const QStringList& key,
                         const QString& action) {
    checkNames(table, columns, key);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT (%4) DO %5")
        .arg(table, columns.join(QStringLiteral(", ")), prefixed(QStringLiteral(":"), columns).join(QStringLiteral(", ")),
             key.join(QStringLiteral(", ")), action);
}

}  // namespace

QString insertOnConflictDoNothing(const QString& table, const QStringList& columns, const QStringList& key) {
    return insertOnConflict(table, columns, key, QStringLiteral("NOTHING"));
}

QString insertOnConflictDoUpdate(const QString& table, const QStringList& columns, const QStringList& key) {
    QStringList sets;
    // EXCLUDED is the row that could not be inserted. With columns A, B, C and key A this gives "B
    // = EXCLUDED.B, C = EXCLUDED.C".
    for (const QString& c : columns)
        if (!key.contains(c)) sets << QStringLiteral("%1 = EXCLUDED.%1").arg(c);
    // When every column is in the key, SET would have nothing after it, so this is refused before
    // the text is built.
    if (sets.isEmpty()) throw DbError(QStringLiteral("Inclusão ou alteração sem coluna a alterar em %1").arg(table));
    return insertOnConflict(table, columns, key, QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", ")));
}

QString mergeInsert(const QString& table, const QStringList& columns, const QStringList& key,
                    const QString& targetHint, const QString& fromDual, const QString& terminator) {
    checkNames(table, columns, key);
    QStringList source;
    // Each value is bound once, here, and read again through S: column A becomes ":A AS A" and is
    // later matched and inserted as S.A.
    for (const QString& c : columns) source << QStringLiteral(":%1 AS %1").arg(c);
    QStringList match;
    // A NULL key value equals nothing in SQL, so such a row counts as missing and is inserted.
    for (const QString& k : key) match << QStringLiteral("D.%1 = S.%1").arg(k);
    // The hint, the FROM part and the terminator are joined on without a blank, so each must bring
    // its own leading one where needed.
    return QStringLiteral("MERGE INTO %1%2 D USING (SELECT %3%4) S ON (%5) "
                          "WHEN NOT MATCHED THEN INSERT (%6) VALUES (%7)%8")
        .arg(table, targetHint, source.join(QStringLiteral(", ")), fromDual, match.join(QStringLiteral(" AND ")),
             columns.join(QStringLiteral(", ")), prefixed(QStringLiteral("S."), columns).join(QStringLiteral(", ")),
             terminator);
}

}  // namespace vkd::db
