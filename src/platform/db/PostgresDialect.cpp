#include "platform/db/Dialect.h"
#include "platform/db/Dialects.h"

namespace vkd::db {

namespace {

// Amounts are NUMERIC(18,4) and travel as decimal text; the casts give the
// placeholders their type also where the statement alone does not (a bare
// SELECT list, or psqlODBC's untyped text parameters).
class PostgresDialect final : public Dialect {
public:
    Provider provider() const override { return Provider::PostgreSql; }

    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override {
        return insertOnConflictDoNothing(table, columns, key);
    }

    QString selectLocked(const QString& columns, const QString& table, const QString& where) const override {
        return Dialect::selectLocked(columns, table, where) + QStringLiteral(" FOR SHARE");
    }

    int maxParameters() const override { return 65535; }

    QString typeName(ColumnKind kind, int width) const override {
        switch (kind) {
        case ColumnKind::Char:
        case ColumnKind::Varchar: return QStringLiteral("VARCHAR(%1)").arg(width);
        case ColumnKind::Money: return QStringLiteral("NUMERIC(18,4)");
        case ColumnKind::Integer: return QStringLiteral("INTEGER");
        case ColumnKind::Date: return QStringLiteral("DATE");
        case ColumnKind::Blob: return QStringLiteral("BYTEA");
        }
        return QString();
    }

    QString placeholder(SqlType type) const override {
        switch (type) {
        case SqlType::Money: return QStringLiteral("CAST(? AS NUMERIC(18,4))");
        case SqlType::Date: return QStringLiteral("CAST(? AS DATE)");
        default: return QStringLiteral("?");
        }
    }
};

}  // namespace

const Dialect& postgresDialect() {
    static const PostgresDialect d;
    return d;
}

}  // namespace vkd::db
