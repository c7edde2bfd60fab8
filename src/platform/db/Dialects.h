#pragma once

// The four dialects, reached through Dialect::of, and the statement forms
// they share.

#include <QString>
#include <QStringList>

namespace vkd::db {

class Dialect;

const Dialect& oracleDialect();
const Dialect& sqlServerDialect();
const Dialect& sqliteDialect();
const Dialect& postgresDialect();

// INSERT ... VALUES (...) ON CONFLICT (key) DO NOTHING (SQLite, PostgreSQL).
QString insertOnConflictDoNothing(const QString& table, const QStringList& columns, const QStringList& key);
// INSERT ... VALUES (...) ON CONFLICT (key) DO UPDATE SET each other column
// (SQLite, PostgreSQL).
QString insertOnConflictDoUpdate(const QString& table, const QStringList& columns, const QStringList& key);
// MERGE INTO table<targetHint> D USING (SELECT :A AS A ...<fromDual>) S ON (...)
// WHEN NOT MATCHED THEN INSERT ... (Oracle, SQL Server).
QString mergeInsert(const QString& table, const QStringList& columns, const QStringList& key,
                    const QString& targetHint, const QString& fromDual, const QString& terminator);

}  // namespace vkd::db
