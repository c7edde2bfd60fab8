/*
 * Writes SQLite's SQL and turns amounts and dates into the form its columns hold, with amounts
 * read back by moneyFromDriver. Many rows can go in two ways, each pairing a statement with its
 * values: insertRowsFromOneText reads the JSON that rowsAsOneText builds, and insertRowsSharing
 * names the parameters that insertBound binds. Both halves of a pair must skip the same shared
 * columns and count the others in the same order, or values land in the wrong columns. An empty
 * text from these methods sends the inserting code another way.
 */
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Dialects.h"
#include "platform/db/Identifier.h"
#include "platform/db/Placeholders.h"

namespace vkd::db {

namespace {

// yyyy-mm-dd written digit by digit: a date per bound value of a posting.
QString isoText(const QDate& d) {
    const int y = d.year();
    // The digits below hold exactly four places of year. Other years go through Qt, as does an
    // invalid date, whose year() is 0 and whose text is empty.
    if (y < 1 || y > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
    // For 2024 the year's digits are 2024 / 1000 = 2, 20 % 10 = 0, 202 % 10 = 2 and 2024 % 10 = 4.
    const char16_t text[10] = {char16_t(u'0' + y / 1000),        char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),     char16_t(u'0' + y % 10),
                               u'-',                             char16_t(u'0' + d.month() / 10),
                               char16_t(u'0' + d.month() % 10), u'-',
                               char16_t(u'0' + d.day() / 10),   char16_t(u'0' + d.day() % 10)};
    // The length is passed because the array has no terminating zero.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

void appendJsonString(QString& out, const QString& text) {
    out += QLatin1Char('"');
    for (QChar ch : text) {
        if (ch == u'"' || ch == u'\\') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (ch.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    out += QLatin1Char('"');
}

// SQLite has no exact decimal: amounts are stored as whole 1/10,000 units in
// INTEGER columns, so SUM and + stay exact; dates are ISO text so that
// comparison and ORDER BY follow the calendar. CHECK constraints keep every
// stored value in that form.
class SqliteDialect final : public Dialect {
public:
    Provider provider() const override { return Provider::Sqlite; }
    // SQLite's own default limit on the parameters of one statement.
    int maxParameters() const override { return 32766; }

    QString insertIfMissing(const QString& table, const QStringList& columns, const QStringList& key) const override {
        return insertOnConflictDoNothing(table, columns, key);
    }
    QString upsert(const QString& table, const QStringList& columns, const QStringList& key) const override {
        return insertOnConflictDoUpdate(table, columns, key);
    }

    // Each row's values taken apart once per unshared column, so a value
    // the same in every row is bound once instead.
    QString insertRowsFromOneText(const QString& table, const QStringList& columns,
                                  const std::vector<bool>& shared) const override {
        requirePlainIdentifier(table);
        QStringList values;
        for (qsizetype c = 0, own = 0; c < columns.size(); ++c) {
            requirePlainIdentifier(columns[c]);
            // K counts all columns but the JSON index only unshared ones: with the second of three
            // columns shared, the values are '$[0]', :K1 and '$[1]'. bindShared uses the same K
            // numbers.
            values << (shared[size_t(c)] ? QStringLiteral(":K%1").arg(c)
                                         : QStringLiteral("json_extract(value, '$[%1]')").arg(own++));
        }
        // json_each gives one row per element of the outer array, and its column "value" is that
        // element, here the inner array of one row.
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(") SELECT ") + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM json_each(:ROWS)");
    }

    // A JSON array of rows: amounts as whole units, dates as ISO text, as
    // toDriver binds them; bytes have no JSON form.
    QString rowsAsOneText(const std::vector<std::vector<Value>>& rows, const std::vector<bool>& shared) const override {
        QString out;
        out.reserve(qsizetype(rows.size()) * 128);
        out += QLatin1Char('[');
        for (size_t r = 0; r < rows.size(); ++r) {
            out += r > 0 ? QStringLiteral(",[") : QStringLiteral("[");
            bool first = true;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                // Left out without a null in its place, because the statement's indexes count
                // unshared columns only.
                if (shared[c]) continue;
                if (!first) out += QLatin1Char(',');
                first = false;
                const Value& v = rows[r][c];
                // Tested before NULL, so even a NULL blob gives up on the whole text. The null
                // QString makes insertedAsOneText return false, and insertBound then binds value
                // by value.
                if (v.type() == SqlType::Blob) return QString();
                if (v.isNull()) {
                    out += QStringLiteral("null");
                    continue;
                }
                switch (v.type()) {
                case SqlType::Integer: out += QString::number(v.integer()); break;
                case SqlType::Money: out += QString::number(v.money().units()); break;
                case SqlType::Date: out += QLatin1Char('"') + isoText(v.date()) + QLatin1Char('"'); break;
                case SqlType::Text: appendJsonString(out, toDriver(v).toString()); break;
                case SqlType::Blob: break;
                }
            }
            out += QLatin1Char(']');
        }
        return out + QLatin1Char(']');
    }

    QString typeName(ColumnKind kind, int width) const override {
        switch (kind) {
        case ColumnKind::Char:
        case ColumnKind::Varchar: return QStringLiteral("VARCHAR(%1)").arg(width);
        case ColumnKind::Money:
        case ColumnKind::Integer: return QStringLiteral("INTEGER");
        case ColumnKind::Date: return QStringLiteral("VARCHAR(10)");
        case ColumnKind::Blob: return QStringLiteral("BLOB");
        }
        return QString();
    }

    QString columnCheck(const QString& c, ColumnKind kind, int width) const override {
        switch (kind) {
        case ColumnKind::Char:
        // SQLite does not enforce the width in VARCHAR(n), so this check does. A NULL passes,
        // because its length is NULL and a CHECK refuses only a false result.
        case ColumnKind::Varchar: return QStringLiteral("length(%1) <= %2").arg(c).arg(width);
        case ColumnKind::Money:
        // An INTEGER column in SQLite would still store 1.5 or a word; typeof refuses both.
        case ColumnKind::Integer: return QStringLiteral("typeof(%1) IN ('integer', 'null')").arg(c);
        case ColumnKind::Date:
            return QStringLiteral("%1 IS NULL OR (length(%1) = 10 AND %1 GLOB "
                                  "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]')")
                .arg(c);
        case ColumnKind::Blob: return QString();
        }
        return QString();
    }

    QVariant toDriver(const Value& v) const override {
        // NULLs keep a typed but null variant, which SqliteStatement binds as NULL; a default
        // amount or date would be stored as a real value.
        if (v.type() == SqlType::Money)
            return v.isNull() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(v.money().units()));
        if (v.type() == SqlType::Date)
            return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(isoText(v.date()));
        return Dialect::toDriver(v);
    }

    // Reads whole units back, so 12345 is 1.2345. NULL and blank text give a default Money, and
    // text holding a whole number is accepted. Anything else, such as a float that arrives as the
    // text "12.5", throws rather than being rounded.
    Money moneyFromDriver(const QVariant& v, const QString& field) const override {
        if (v.isNull()) return Money();
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            return Money::fromUnits(v.toLongLong());
        case QMetaType::QString: {
            const QString text = v.toString().trimmed();
            if (text.isEmpty()) return Money();
            bool ok = false;
            const qlonglong units = text.toLongLong(&ok);
            if (ok) return Money::fromUnits(units);
            break;
        }
        default:
            break;
        }
        throw DbError(QStringLiteral("Valor monetário inexato no campo %1: %2").arg(field, v.toString()));
    }

    bool storesDatesAsText() const override { return true; }

    // The rows' own values in a VALUES table (its columns column1, ...), the
    // shared ones bound once in the SELECT: half a day's movement values
    // are the day's company, date and constants.
    QString insertRowsSharing(const QString& table, const QStringList& columns, const std::vector<bool>& shared,
                              int rows) const override {
        requirePlainIdentifier(table);
        for (const QString& c : columns) requirePlainIdentifier(c);
        QStringList select;
        int own = 0;
        // SQLite numbers VALUES columns from 1, hence the increment before use: with the second of
        // three columns shared, the list is column1, :K1, column2.
        for (qsizetype c = 0; c < columns.size(); ++c)
            select << (shared[size_t(c)] ? QStringLiteral(":K%1").arg(c) : QStringLiteral("column%1").arg(++own));
        // With every column shared the VALUES rows would be empty, which is not valid SQL.
        // insertBound tests for this empty text, then treats no column as shared, which also keeps
        // its division by the unshared count away from zero.
        if (own == 0) return QString();
        QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(") SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM (VALUES ");
        sql.reserve(sql.size() + qsizetype(rows) * own * 10);
        for (int r = 0; r < rows; ++r) {
            if (r > 0) sql += QStringLiteral(", ");
            sql += QLatin1Char('(');
            for (int c = 0; c < own; ++c) {
                if (c > 0) sql += QStringLiteral(", ");
                sql += QLatin1Char(':');
                // Here c counts unshared columns only, as `mine` does in insertBound, so both
                // sides arrive at the same name.
                sql += rowValueName(r, c);
            }
            sql += QLatin1Char(')');
        }
        return sql + QLatin1Char(')');
    }
};

}  // namespace

const Dialect& sqliteDialect() {
    static const SqliteDialect d;
    return d;
}

}  // namespace vkd::db
