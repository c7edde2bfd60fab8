/*
 * Supplies the Oracle wording for the SQL that differs between servers, behind the common Dialect
 * interface. Its methods return text, types or limits and run nothing; names they place in the
 * text themselves are checked first, and the conditional insert leaves that to mergeInsert. The
 * one instance has no state and is shared by all callers.
 */
#include "platform/db/Dialect.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"
#include "platform/db/Placeholders.h"

namespace vkd::db {

namespace {

// The suite's own server. Amounts travel as decimal text read with a fixed
// decimal point, whatever NLS_NUMERIC_CHARACTERS the session has. CHAR
// columns compare with bound (VARCHAR2) text without padding, so text is
// bound as the program padded it, as the suite stores it. Widths count
// characters, not bytes.
class OracleDialect final : public Dialect {
public:
    Provider provider() const override { return Provider::Oracle; }

    // Oracle treats '' as NULL and TRIM of blanks gives '', so this one test covers NULL, empty
    // and blank text.
    QString isBlank(const QString& expr) const override { return QStringLiteral("(TRIM(%1) IS NULL)").arg(expr); }
    // The leading blank lets it follow a select list directly, as mergeInsert relies on.
    QString fromDual() const override { return QStringLiteral(" FROM DUAL"); }

    QString insertRows(const QString& table, const QStringList& columns, int rows) const override {
        requirePlainIdentifier(table);
        for (const QString& c : columns) requirePlainIdentifier(c);
        const QString into = QStringLiteral(" INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(") VALUES (");
        // Two rows give INSERT ALL, two INTO parts and the closing SELECT. That SELECT yields one
        // row, so each INTO runs once. At least one row is needed for an INTO part to exist.
        QString sql = QStringLiteral("INSERT ALL");
        for (int r = 0; r < rows; ++r) {
            sql += into;
            for (int c = 0; c < columns.size(); ++c) {
                if (c > 0) sql += QStringLiteral(", ");
                sql += QLatin1Char(':');
                sql += rowValueName(r, c);
            }
            sql += QLatin1Char(')');
        }
        return sql + QStringLiteral(" SELECT 1 FROM DUAL");
    }
    int maxParameters() const override { return 32000; }
    // Oracle has no statement to release a savepoint, so there is no text to give; a bad name
    // still throws.
    QString releaseSavepoint(const QString& name) const override {
        requirePlainIdentifier(name);
        return QString();
    }

    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override {
        return mergeInsert(table, columns, key, QString(), fromDual(), QString());
    }

    QString selectLocked(const QString& columns, const QString& table, const QString& where) const override {
        // FOR UPDATE must end the statement, after the condition; the row locks last until commit
        // or rollback.
        return Dialect::selectLocked(columns, table, where) + QStringLiteral(" FOR UPDATE");
    }
    QString selectForDelete(const QString& columns, const QString& table, const QString& where) const override {
        return selectLocked(columns, table, where);
    }

    QString rowsPage(const QString& offsetParam, const QString& rowsParam) const override {
        // Without an ORDER BY before it, the rows that fall on a page are in no fixed order.
        return QStringLiteral("OFFSET :%1 ROWS FETCH NEXT :%2 ROWS ONLY")
            .arg(requirePlainIdentifier(offsetParam), requirePlainIdentifier(rowsParam));
    }

    // The width counts for Char and Varchar only; the other kinds ignore it.
    QString typeName(ColumnKind kind, int width) const override {
        switch (kind) {
        case ColumnKind::Char: return QStringLiteral("CHAR(%1 CHAR)").arg(width);
        case ColumnKind::Varchar: return QStringLiteral("VARCHAR2(%1 CHAR)").arg(width);
        case ColumnKind::Money: return QStringLiteral("NUMBER(18,4)");
        case ColumnKind::Integer: return QStringLiteral("NUMBER(10)");
        case ColumnKind::Date: return QStringLiteral("DATE");
        case ColumnKind::Blob: return QStringLiteral("BLOB");
        }
        return QString();
    }

    QString dropTableIfExists(const QString& table) const override {
        // Error -942 means the table does not exist and is swallowed; any other is raised again.
        // The name stands inside a quoted literal, so the check also keeps quotes out of it.
        // Dropping a table commits the open transaction.
        return QStringLiteral("BEGIN EXECUTE IMMEDIATE 'DROP TABLE %1'; "
                              "EXCEPTION WHEN OTHERS THEN IF SQLCODE != -942 THEN RAISE; END IF; END;")
            .arg(requirePlainIdentifier(table));
    }

    QString placeholder(SqlType type) const override {
        // D in the mask is the decimal mark, which the third argument sets to a point, with the
        // comma for groups. The doubled quotes are single ones within the literal.
        if (type == SqlType::Money)
            return QStringLiteral("TO_NUMBER(?, '99999999999999D9999', 'NLS_NUMERIC_CHARACTERS=''.,''')");
        return QStringLiteral("?");
    }

    bool keepsTrailingBlanks() const override { return true; }
};

}  // namespace

const Dialect& oracleDialect() {
    // Built on the first call and kept until the program ends, so cells and fields may hold a
    // pointer to it.
    static const OracleDialect d;
    return d;
}

}  // namespace vkd::db
