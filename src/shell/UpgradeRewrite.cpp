/*
 * Turns one statement of the upgrade script into the SQL that a given server runs. statementFor
 * chooses the way by provider: Oracle gets the text as it stands, SQL Server gets the same text
 * with pieces replaced, and SQLite and PostgreSQL get a statement rebuilt from its parsed form.
 * The parsing is done by readChange, which uses parseColumn for column definitions; UpgradeRun
 * calls it too, to learn table, column and index names. A statement the patterns do not recognise
 * is reported as Other and passes through unrebuilt. No state is kept between calls.
 */
#include "shell/UpgradeRewrite.h"

#include <QRegularExpression>

namespace vkd::shell::upgrade {

namespace {

using db::ColumnKind;
using db::Provider;

constexpr auto kCi = QRegularExpression::CaseInsensitiveOption;

// Splits at the commas outside parentheses.
QStringList topLevelItems(const QString& body) {
    // Splitting at every comma would cut types and keys apart. "J_VLR NUMBER(15,2), PRIMARY KEY
    // (J_EMP, J_DAT)" has three commas but gives two items.
    QStringList items;
    int depth = 0;
    QString current;
    for (const QChar c : body) {
        if (c == u'(') ++depth;
        if (c == u')') --depth;
        if (c == u',' && depth == 0) {
            items << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    // A blank rest after the last comma adds no item. An empty item between two commas is kept,
    // and readChange then refuses the whole table because it is no column.
    if (!current.trimmed().isEmpty()) items << current.trimmed();
    return items;
}

QStringList names(const QString& list) {
    QStringList out;
    // Trimming lets the names be compared directly with column names. An empty list gives one
    // empty name, not an empty result.
    for (const QString& n : list.split(QLatin1Char(','))) out << n.trimmed();
    return out;
}

QString definition(const ScriptColumn& c, const db::Dialect& d, bool inKey) {
    // A key column is made NOT NULL even where the script does not say so, as with TT_EMP in
    // MAPAS_TEMP, which is declared plain CHAR(3) but belongs to the primary key.
    return d.columnDefinition(c.name, c.kind, c.width, c.notNull || inKey);
}

std::optional<QString> forOwnTypes(const Statement& s, const db::Dialect& d) {
    // Rebuilding needs the parsed form, because the dialect takes a column's kind and width, not
    // the script's type words.
    const Change change = readChange(s);
    switch (change.action) {
    case Change::Action::CreateTable: {
        QStringList defs;
        // The look-up is case-sensitive and works because readChange puts both the key's names and
        // the columns' names in upper case.
        for (const ScriptColumn& c : change.columns) defs << definition(c, d, change.primaryKey.contains(c.name));
        return d.createTable(change.table, defs, change.primaryKey);
    }
    case Change::Action::AddColumn:
        // front() is valid here and for ModifyColumn: readChange sets these actions only once a
        // column has been parsed, and then stores it.
        return QStringLiteral("ALTER TABLE %1 ADD %2").arg(change.table, definition(change.columns.front(), d, false));
    case Change::Action::ModifyColumn: {
        // SQLite changes no column's type short of rebuilding the table.
        if (d.provider() == Provider::Sqlite) return std::nullopt;
        const ScriptColumn& c = change.columns.front();
        return QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
            .arg(change.table, c.name, d.typeName(c.kind, c.width));
    }
    case Change::Action::CreateIndex:
    case Change::Action::RenameColumn:
    case Change::Action::Other: break;
    }
    // Index creations, renames and updates are sent as written, and so is a table or column
    // statement that readChange could not take apart.
    return s.lines.join(QLatin1Char('\n'));
}

QString forSqlServer(const Statement& s) {
    QStringList lines = s.lines;
    // Types occur in these two kinds only. Other statements are left alone, so that a word such as
    // DATE in an update is not mistaken for a type.
    if (s.kind == StatementKind::CreateTable || s.kind == StatementKind::AlterTable)
        for (QString& line : lines) line = sqlServerTypes(line);
    if (s.kind != StatementKind::AlterTable) return lines.join(QLatin1Char('\n'));

    // Read from the original statement, not from `lines`: types such as MONEY or DATETIME are
    // already in there, and parseColumn does not know them.
    const Change change = readChange(s);
    if (change.action == Change::Action::RenameColumn)
        return QStringLiteral("EXEC sp_rename '%1.%2', '%3', 'COLUMN'")
            .arg(change.table, change.renamedFrom, change.renamedTo);
    if (change.action == Change::Action::ModifyColumn) {
        static const QRegularExpression modify(QStringLiteral(R"(^(ALTER\s+TABLE\s+\w+\s+)MODIFY\s+)"), kCi);
        // Only the head of the statement is replaced; what follows MODIFY is the column with its
        // type already translated. Joining with blanks puts the statement on one line.
        return lines.join(QLatin1Char(' ')).replace(modify, QStringLiteral("\\1ALTER COLUMN "));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

std::optional<ScriptColumn> parseColumn(const QString& definition) {
    // The groups are name, type, precision or length, scale, and NOT NULL. The pattern is anchored
    // at both ends, so a trailing DEFAULT or a semicolon makes the definition unreadable.
    static const QRegularExpression re(QStringLiteral(R"(^(\w+)\s+(CHAR|VARCHAR2?|NUMBER|NUMERIC|INTEGER|DATE)\s*)"
                                                      R"((?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*(NOT\s+NULL)?$)"),
                                       kCi);
    const auto m = re.match(definition.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    ScriptColumn c;
    c.name = m.captured(1).toUpper();
    const QString type = m.captured(2).toUpper();
    // A group that took no part in the match has length 0 and converts to 0. NUMBER(8) therefore
    // has scale 0, just like NUMBER(8,0).
    const bool sized = m.capturedLength(3) > 0;
    const int precision = m.captured(3).toInt();
    const int scale = m.captured(4).toInt();
    c.notNull = m.capturedLength(5) > 0;
    if (type == QLatin1String("CHAR")) {
        c.kind = ColumnKind::Char;
        // CHAR without a length means one character in SQL.
        c.width = sized ? precision : 1;
    } else if (type.startsWith(QLatin1String("VARCHAR"))) {
        // A length is required here, as there is no default width to fall back on.
        if (!sized) return std::nullopt;
        c.kind = ColumnKind::Varchar;
        c.width = precision;
    } else if (type == QLatin1String("DATE")) {
        if (sized) return std::nullopt;
        c.kind = ColumnKind::Date;
    } else if (type == QLatin1String("INTEGER")) {
        if (sized) return std::nullopt;
        c.kind = ColumnKind::Integer;
    } else {
        if (!sized) return std::nullopt;
        // The scale alone decides, and the precision is not kept: NUMBER(15,2) and NUMBER(5,2)
        // both become Money, NUMBER(8,0) becomes Integer, and width stays 0.
        c.kind = scale > 0 ? ColumnKind::Money : ColumnKind::Integer;
    }
    return c;
}

Change readChange(const Statement& statement) {
    Change change;
    // The patterns below end at the closing parenthesis or the last word, so the text has to come
    // without its semicolon.
    const QString text = statement.text().trimmed();
    if (statement.kind == StatementKind::CreateTable) {
        // The dot must match line breaks because a table's body runs over many lines. The greedy
        // body reaches to the last parenthesis, past those of types and keys.
        static const QRegularExpression create(QStringLiteral(R"(^CREATE\s+TABLE\s+(\w+)\s*\((.*)\)$)"),
                                               kCi | QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression key(QStringLiteral(R"(^PRIMARY\s+KEY\s*\((.*)\)$)"), kCi);
        const auto m = create.match(text);
        if (!m.hasMatch()) return change;
        // Filled separately from `change`, so that one unreadable item returns a plain Other and
        // not a table with some of its columns missing.
        Change table;
        table.action = Change::Action::CreateTable;
        table.table = m.captured(1).toUpper();
        for (const QString& item : topLevelItems(m.captured(2))) {
            if (const auto k = key.match(item); k.hasMatch()) {
                table.primaryKey = names(k.captured(1).toUpper());
            } else if (const auto c = parseColumn(item)) {
                table.columns.push_back(*c);
            } else {
                return change;
            }
        }
        return table;
    }
    if (statement.kind == StatementKind::CreateIndex) {
        // Only plain column names fit between the parentheses. An index with UNIQUE, a sort
        // direction or an expression is reported as Other.
        static const QRegularExpression index(QStringLiteral(R"(^CREATE\s+INDEX\s+(\w+)\s+ON\s+(\w+)\s*\(([\w\s,]+)\)$)"),
                                              kCi);
        const auto m = index.match(text);
        if (!m.hasMatch()) return change;
        change.action = Change::Action::CreateIndex;
        change.index = m.captured(1).toUpper();
        change.table = m.captured(2).toUpper();
        change.indexColumns = names(m.captured(3).toUpper());
        return change;
    }
    if (statement.kind != StatementKind::AlterTable) return change;

    static const QRegularExpression alter(QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+)\s+(ADD|MODIFY)\s+(.*)$)"), kCi);
    static const QRegularExpression rename(
        QStringLiteral(R"(^ALTER\s+TABLE\s+(\w+)\s+RENAME\s+COLUMN\s+(\w+)\s+TO\s+(\w+)$)"), kCi);
    if (const auto m = rename.match(text); m.hasMatch()) {
        change.action = Change::Action::RenameColumn;
        change.table = m.captured(1).toUpper();
        change.renamedFrom = m.captured(2).toUpper();
        change.renamedTo = m.captured(3).toUpper();
    } else if (const auto a = alter.match(text); a.hasMatch()) {
        const auto c = parseColumn(a.captured(3));
        // An unreadable column leaves the action at Other and the table name empty, so callers
        // must check the action before they use the rest.
        if (!c) return change;
        change.action =
            a.captured(2).toUpper() == QLatin1String("ADD") ? Change::Action::AddColumn : Change::Action::ModifyColumn;
        change.table = a.captured(1).toUpper();
        change.columns.push_back(*c);
    }
    return change;
}

QString sqlServerTypes(const QString& line) {
    // The blank required in front keeps column names such as J_DAT out of reach, and the word
    // boundary behind keeps an existing DATETIME from being changed again.
    static const QRegularExpression date(QStringLiteral(R"((?<=\s)(?:DATE|TIMESTAMP)\b)"), kCi);
    static const QRegularExpression number(QStringLiteral(R"((?<=\s)NUMBER\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))"), kCi);
    QString out = line;
    out.replace(date, QStringLiteral("DATETIME"));

    QString rewritten;
    // The match positions refer to `out`, so the result is collected in a second string; replacing
    // in place with a text of another length would shift the later matches.
    qsizetype from = 0;
    for (auto it = number.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        const int precision = m.captured(1).toInt();
        const int scale = m.captured(2).toInt();
        QString type;
        // NUMBER(3,0) becomes SMALLINT, NUMBER(8,0) INTEGER, NUMBER(15,2) MONEY, and NUMBER(9,4)
        // stays NUMERIC(9,4). NUMERIC in the script is not matched and goes through as it is.
        if (scale == 0)
            type = precision <= 3 ? QStringLiteral("SMALLINT") : QStringLiteral("INTEGER");
        else if (scale == 2)
            type = QStringLiteral("MONEY");
        else
            type = QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(scale);
        rewritten += out.mid(from, m.capturedStart() - from) + type;
        from = m.capturedEnd();
    }
    // Adds what follows the last match; with no match, that is the whole line.
    return rewritten + out.mid(from);
}

std::optional<QString> statementFor(const Statement& statement, const db::Dialect& dialect) {
    switch (dialect.provider()) {
    case Provider::Oracle: return statement.lines.join(QLatin1Char('\n'));
    case Provider::SqlServer: return forSqlServer(statement);
    case Provider::Sqlite:
    case Provider::PostgreSql: return forOwnTypes(statement, dialect);
    }
    return std::nullopt;
}

}  // namespace vkd::shell::upgrade
