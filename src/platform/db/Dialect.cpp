/*
 * Holds the SQL text and value conversions that servers can share; a dialect overrides what
 * differs on its server. Dialect::of picks one, statements then come from it as strings, and
 * values go out through toDriver and amounts come back through moneyFromDriver. Table and column
 * names are spliced into the text, so they go through requirePlainIdentifier, while expressions
 * and conditions go in as written. The text-borne, shared-value and upsert forms answer with an
 * empty result here, which a caller must test for before running it.
 */
#include "platform/db/Dialect.h"

#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"
#include "platform/db/Placeholders.h"

namespace vkd::db {

const Dialect& Dialect::of(Provider p) {
    switch (p) {
    case Provider::Oracle: return oracleDialect();
    case Provider::SqlServer: return sqlServerDialect();
    case Provider::Sqlite: return sqliteDialect();
    case Provider::PostgreSql: return postgresDialect();
    }
    // Reached only by a value that matches none of the cases above, such as a bad cast.
    return sqliteDialect();
}

QString Dialect::substring(const QString& expr, int start, int length) const {
    return QStringLiteral("SUBSTR(%1, %2, %3)").arg(expr).arg(start).arg(length);
}

QString Dialect::concat(const QStringList& parts) const {
    QStringList wrapped;
    // In standard SQL one NULL operand makes the whole || chain NULL, so each part is wrapped by
    // itself.
    for (const QString& p : parts) wrapped << QStringLiteral("COALESCE(%1, '')").arg(p);
    return QLatin1Char('(') + wrapped.join(QStringLiteral(" || ")) + QLatin1Char(')');
}

QString Dialect::trim(const QString& expr) const { return QStringLiteral("TRIM(%1)").arg(expr); }

QString Dialect::isBlank(const QString& expr) const {
    return QStringLiteral("(COALESCE(%1, '') = '')").arg(trim(expr));
}

// Negates the virtual isBlank, so a dialect that overrides that one changes both tests together.
QString Dialect::isNotBlank(const QString& expr) const { return QStringLiteral("(NOT %1)").arg(isBlank(expr)); }

QString Dialect::savepoint(const QString& name) const {
    return QStringLiteral("SAVEPOINT ") + requirePlainIdentifier(name);
}

QString Dialect::rollbackToSavepoint(const QString& name) const {
    return QStringLiteral("ROLLBACK TO SAVEPOINT ") + requirePlainIdentifier(name);
}

QString Dialect::releaseSavepoint(const QString& name) const {
    return QStringLiteral("RELEASE SAVEPOINT ") + requirePlainIdentifier(name);
}

// Two rows of columns A and B give "INSERT INTO T (A, B) VALUES (:R0_0, :R0_1), (:R1_0, :R1_1)".
// At least one row is needed, since with none the text ends at VALUES. The statement binds rows
// times columns values, which has to stay within the server's limit.
QString Dialect::insertRows(const QString& table, const QStringList& columns, int rows) const {
    requirePlainIdentifier(table);
    for (const QString& c : columns) requirePlainIdentifier(c);
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES ");
    // An estimate that spares regrowth: ":R0_0, " takes 7 characters and ":R10_12, " takes 9.
    sql.reserve(sql.size() + qsizetype(rows) * columns.size() * 10);
    for (int r = 0; r < rows; ++r) {
        if (r > 0) sql += QStringLiteral(", ");
        sql += QLatin1Char('(');
        for (int c = 0; c < columns.size(); ++c) {
            if (c > 0) sql += QStringLiteral(", ");
            sql += QLatin1Char(':');
            sql += rowValueName(r, c);
        }
        sql += QLatin1Char(')');
    }
    return sql;
}

QString Dialect::insertRowsSharing(const QString&, const QStringList&, const std::vector<bool>&, int) const {
    return QString();
}

QString Dialect::insertRowsAsText(const QString&, const QStringList&, const std::vector<SqlType>&,
                                  const std::vector<bool>&) const {
    return QString();
}

std::vector<QString> Dialect::rowsAsText(const std::vector<std::vector<Value>>&, const std::vector<SqlType>&,
                                         const std::vector<bool>&) const {
    return {};
}

QString Dialect::upsert(const QString&, const QStringList&, const QStringList&) const { return QString(); }

QString Dialect::insertRowsFromOneText(const QString&, const QStringList&, const std::vector<bool>&) const {
    return QString();
}

QString Dialect::rowsAsOneText(const std::vector<std::vector<Value>>&, const std::vector<bool>&) const {
    return QString();
}

QString Dialect::selectLocked(const QString& columns, const QString& table, const QString& where) const {
    // The three texts are put in with one arg call, so a "%2" inside columns or where, as in a
    // LIKE pattern, is not taken for a place to fill.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, requirePlainIdentifier(table), where);
}

QString Dialect::selectForDelete(const QString& columns, const QString& table, const QString& where) const {
    // The qualified call bypasses the virtual one: a dialect that overrides only selectLocked
    // still gets a SELECT without a lock here, so one that locks rows must override both.
    return Dialect::selectLocked(columns, table, where);
}

QString Dialect::rowsPage(const QString& offsetParam, const QString& rowsParam) const {
    // The row count comes first in the text though the offset comes first in the arguments.
    // Swapped, page 3 of 20 rows (offset 40) would read 40 rows from offset 20.
    return QStringLiteral("LIMIT :%1 OFFSET :%2")
        .arg(requirePlainIdentifier(rowsParam), requirePlainIdentifier(offsetParam));
}

QString Dialect::columnCheck(const QString&, ColumnKind, int) const { return QString(); }

QString Dialect::columnDefinition(const QString& column, ColumnKind kind, int width, bool notNull) const {
    QString def = requirePlainIdentifier(column) + QLatin1Char(' ') + typeName(kind, width);
    if (notNull) def += QStringLiteral(" NOT NULL");
    const QString check = columnCheck(column, kind, width);
    if (!check.isEmpty()) def += QStringLiteral(" CHECK (") + check + QLatin1Char(')');
    return def;
}

QString Dialect::createTable(const QString& table, const QStringList& columnDefinitions,
                             const QStringList& primaryKey) const {
    QStringList lines = columnDefinitions;
    if (!primaryKey.isEmpty()) {
        for (const QString& k : primaryKey) requirePlainIdentifier(k);
        lines << QStringLiteral("PRIMARY KEY (") + primaryKey.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QStringLiteral("CREATE TABLE ") + requirePlainIdentifier(table) + QStringLiteral(" (\n  ") +
           lines.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)");
}

QString Dialect::dropTableIfExists(const QString& table) const {
    return QStringLiteral("DROP TABLE IF EXISTS ") + requirePlainIdentifier(table);
}

// A whole-table DELETE: SQLite empties the table without a scan, and
// Oracle's TRUNCATE would commit.
QString Dialect::emptyTable(const QString& table) const {
    return QStringLiteral("DELETE FROM ") + requirePlainIdentifier(table);
}

QVariant Dialect::toDriver(const Value& v) const {
    switch (v.type()) {
    case SqlType::Text: {
        // A null still carries its type, so the driver is given a text NULL rather than an untyped
        // one.
        if (v.isNull()) return QVariant(QMetaType::fromType<QString>());
        if (keepsTrailingBlanks()) return v.text();
        // Only spaces go, not tabs or line ends: "AB  " is bound as "AB", and a text of blanks
        // alone as an empty text, not as NULL.
        qsizetype n = v.text().size();
        while (n > 0 && v.text().at(n - 1) == u' ') --n;
        return n == v.text().size() ? v.text() : QString(v.text().left(n));
    }
    case SqlType::Integer:
        return v.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(v.integer()));
    case SqlType::Money:
        // Sent as decimal text, so the amount does not pass through a double on its way.
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.money().toPlainString());
    case SqlType::Date:
        return v.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(v.date());
    case SqlType::Blob:
        return v.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(v.blob());
    }
    return QVariant();
}

QString Dialect::placeholder(SqlType) const { return QStringLiteral("?"); }

Money Dialect::moneyFromDriver(const QVariant& v, const QString& field) const {
    // NULL reads as zero, as blank text does below; a caller that must tell them apart has to test
    // for null first.
    if (v.isNull()) return Money();
    switch (v.metaType().id()) {
    case QMetaType::QString: {
        // Read where the value holds it: an amount of every row of a report.
        const QStringView text = QStringView(*static_cast<const QString*>(v.constData())).trimmed();
        if (text.isEmpty()) return Money();
        if (auto m = parsePlainDecimal(text)) return *m;
        break;
    }
    case QMetaType::QByteArray: {
        const QString text = v.toString().trimmed();
        if (text.isEmpty()) return Money();
        if (auto m = parsePlainDecimal(text)) return *m;
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Money::fromWhole(v.toLongLong());
    // A double lands here and is refused even when it looks whole, because binary fractions cannot
    // hold an amount such as 0.10 exactly.
    default:
        break;
    }
    throw DbError(QStringLiteral("Valor monetário inexato no campo %1: %2").arg(field, v.toString()));
}

}  // namespace vkd::db
