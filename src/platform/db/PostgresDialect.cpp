#include "platform/db/Dialect.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"

#include <QDate>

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
    QString upsert(const QString& table, const QStringList& columns, const QStringList& key) const override {
        return insertOnConflictDoUpdate(table, columns, key);
    }

    QString selectLocked(const QString& columns, const QString& table, const QString& where) const override {
        return Dialect::selectLocked(columns, table, where) + QStringLiteral(" FOR SHARE");
    }
    QString selectForDelete(const QString& columns, const QString& table, const QString& where) const override {
        return Dialect::selectLocked(columns, table, where) + QStringLiteral(" FOR UPDATE");
    }

    int maxParameters() const override { return 65535; }
    // A DELETE leaves every row's space until a vacuum, so the next one scans
    // all the rows deleted since; TRUNCATE is transactional here.
    QString emptyTable(const QString& table) const override {
        return QStringLiteral("TRUNCATE TABLE ") + requirePlainIdentifier(table);
    }

    // A day's rows in one statement of a handful of values, prepared once
    // whatever their number and planned as one: parsing and planning a
    // VALUES list of thousands of values costs more than the rows. A value
    // every row shares travels once, not once per row in its array.
    QString insertRowsAsText(const QString& table, const QStringList& columns, const std::vector<SqlType>& kinds,
                             const std::vector<bool>& shared) const override {
        requirePlainIdentifier(table);
        for (const QString& c : columns) requirePlainIdentifier(c);
        QStringList arrays, select;
        for (size_t c = 0; c < kinds.size(); ++c) {
            const QString type = arrayType(kinds[c]);
            if (shared[c]) {
                select << QStringLiteral("CAST(:K%1 AS %2)").arg(c).arg(type);
                continue;
            }
            const QString name = QStringLiteral("A%1").arg(arrays.size());
            arrays << QStringLiteral("UNNEST(CAST(:C%1 AS %2[])) AS %3").arg(arrays.size()).arg(type, name);
            select << QStringLiteral("U.") + name;
        }
        if (arrays.isEmpty()) return QString();
        // The arrays unnested side by side in the select list: a day's rows
        // go in in about two thirds of the time UNNEST in FROM takes.
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (SELECT ") +
               arrays.join(QStringLiteral(", ")) + QStringLiteral(") AS U");
    }

    std::vector<QString> rowsAsText(const std::vector<std::vector<Value>>& rows, const std::vector<SqlType>& kinds,
                                    const std::vector<bool>& shared) const override {
        std::vector<QString> arrays;
        for (size_t c = 0; c < kinds.size(); ++c)
            if (!shared[c]) arrays.push_back(columnArray(rows, c));
        return arrays;
    }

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

private:
    // Each element as the value would be bound alone (text without its
    // trailing blanks, a null blob as NULL), texts and bytes quoted.
    QString columnArray(const std::vector<std::vector<Value>>& rows, size_t column) const {
        QString out;
        out.reserve(qsizetype(rows.size()) * 12 + 2);
        out += QLatin1Char('{');
        QDate lastDate;  // a column of dates mostly repeats one
        QString lastDateText;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (r > 0) out += QLatin1Char(',');
            const Value& v = rows[r][column];
            if (v.isNull() || (v.type() == SqlType::Blob && v.blob().isNull())) {
                out += QStringLiteral("NULL");
                continue;
            }
            // Numbers and dates need no quotes; most amounts of work rows are 0.
            QString text;
            switch (v.type()) {
            case SqlType::Text: text = toDriver(v).toString(); break;
            case SqlType::Integer: out += QString::number(v.integer()); continue;
            case SqlType::Money:
                if (v.money().isZero())
                    out += QLatin1Char('0');
                else
                    out += v.money().toPlainString();
                continue;
            case SqlType::Date:
                if (v.date() != lastDate) {
                    lastDate = v.date();
                    lastDateText = lastDate.toString(Qt::ISODate);
                }
                out += lastDateText;
                continue;
            case SqlType::Blob: text = QStringLiteral("\\x") + QString::fromLatin1(v.blob().toHex()); break;
            }
            out += QLatin1Char('"');
            // Most texts hold neither quote nor backslash: appended whole.
            if (!text.contains(u'"') && !text.contains(u'\\')) {
                out += text;
            } else {
                for (QChar ch : text) {
                    if (ch == u'"' || ch == u'\\') out += QLatin1Char('\\');
                    out += ch;
                }
            }
            out += QLatin1Char('"');
        }
        return out + QLatin1Char('}');
    }

    static QString arrayType(SqlType type) {
        switch (type) {
        case SqlType::Integer: return QStringLiteral("BIGINT");
        case SqlType::Money: return QStringLiteral("NUMERIC(18,4)");
        case SqlType::Date: return QStringLiteral("DATE");
        case SqlType::Blob: return QStringLiteral("BYTEA");
        case SqlType::Text: break;
        }
        return QStringLiteral("VARCHAR");
    }
};

}  // namespace

const Dialect& postgresDialect() {
    static const PostgresDialect d;
    return d;
}

}  // namespace vkd::db
