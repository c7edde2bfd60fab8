/*
 * Words for SQL Server the parts of SQL that differ between servers: text functions, savepoints,
 * locking reads, paging, column types and the mark for a bound value. The methods only return
 * text, run nothing and keep no state, so one shared object is enough. Savepoint, locking and
 * paging methods check plain names before using them, but expressions, column lists and conditions
 * go in as given.
 */
#include "platform/db/Dialect.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"

namespace vkd::db {

namespace {

// Amounts are MONEY, which holds exactly four decimals; they travel as
// decimal text cast to DECIMAL, a conversion that ignores the language.
class SqlServerDialect final : public Dialect {
public:
    Provider provider() const override { return Provider::SqlServer; }

    QString substring(const QString& expr, int start, int length) const override {
        return QStringLiteral("SUBSTRING(%1, %2, %3)").arg(expr).arg(start).arg(length);
    }
    // With + a single NULL part would make the whole result NULL, so each part falls back to empty
    // text: a and b give (COALESCE(a, '') + COALESCE(b, '')).
    QString concat(const QStringList& parts) const override {
        QStringList wrapped;
        for (const QString& p : parts) wrapped << QStringLiteral("COALESCE(%1, '')").arg(p);
        return QLatin1Char('(') + wrapped.join(QStringLiteral(" + ")) + QLatin1Char(')');
    }
    QString trim(const QString& expr) const override { return QStringLiteral("LTRIM(RTRIM(%1))").arg(expr); }

    QString savepoint(const QString& name) const override {
        return QStringLiteral("SAVE TRANSACTION ") + requirePlainIdentifier(name);
    }
    QString rollbackToSavepoint(const QString& name) const override {
        return QStringLiteral("ROLLBACK TRANSACTION ") + requirePlainIdentifier(name);
    }
    QString releaseSavepoint(const QString& name) const override {
        // SQL Server has no command to release a savepoint. The name is still checked, so a bad
        // one is refused here as in the other two calls, and the empty text leaves nothing to run.
        requirePlainIdentifier(name);
        return QString();
    }

    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override {
        // HOLDLOCK keeps a second user from inserting the same key between
        // the match and the insert.
        return mergeInsert(table, columns, key, QStringLiteral(" WITH (HOLDLOCK) AS"), QString(), QStringLiteral(";"));
    }

    QString selectLocked(const QString& columns, const QString& table, const QString& where) const override {
        // The shared lock is held to the end of the transaction, not only
        // while the row is read.
        return QStringLiteral("SELECT %1 FROM %2 WITH (HOLDLOCK) WHERE %3")
            .arg(columns, requirePlainIdentifier(table), where);
    }
    QString selectForDelete(const QString& columns, const QString& table, const QString& where) const override {
        // XLOCK takes the exclusive lock already while reading, so two transactions about to
        // delete the same row take turns; HOLDLOCK keeps the range searched locked to the end of
        // the transaction.
        return QStringLiteral("SELECT %1 FROM %2 WITH (XLOCK, ROWLOCK, HOLDLOCK) WHERE %3")
            .arg(columns, requirePlainIdentifier(table), where);
    }

    QString rowsPage(const QString& offsetParam, const QString& rowsParam) const override {
        // SQL Server accepts OFFSET only after an ORDER BY, which the caller's statement must
        // supply.
        return QStringLiteral("OFFSET :%1 ROWS FETCH NEXT :%2 ROWS ONLY")
            .arg(requirePlainIdentifier(offsetParam), requirePlainIdentifier(rowsParam));
    }

    QString typeName(ColumnKind kind, int width) const override {
        switch (kind) {
        case ColumnKind::Char: return QStringLiteral("CHAR(%1)").arg(width);
        case ColumnKind::Varchar: return QStringLiteral("VARCHAR(%1)").arg(width);
        case ColumnKind::Money: return QStringLiteral("MONEY");
        case ColumnKind::Integer: return QStringLiteral("INTEGER");
        case ColumnKind::Date: return QStringLiteral("DATETIME");
        case ColumnKind::Blob: return QStringLiteral("VARBINARY(MAX)");
        }
        return QString();
    }

    QString placeholder(SqlType type) const override {
        // Nineteen digits, four of them decimals, cover the whole range of MONEY.
        return type == SqlType::Money ? QStringLiteral("CAST(? AS DECIMAL(19,4))") : QStringLiteral("?");
    }
};

}  // namespace

// Made on the first call and kept until the program ends; insertText tells dialects apart by this
// address.
const Dialect& sqlServerDialect() {
    static const SqlServerDialect d;
    return d;
}

}  // namespace vkd::db
