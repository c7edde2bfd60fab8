#pragma once

#include "platform/db/Dialect.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace vkd::schema {

// One column of a table definition. Widths are characters.
struct Column {
    QString name;
    db::ColumnKind kind = db::ColumnKind::Varchar;
    int width = 0;
    bool notNull = false;

    // The suite's fixed-width text, CHAR(n) where the suite has it.
    static Column chr(const QString& name, int width) { return {name, db::ColumnKind::Char, width}; }
    static Column varchr(const QString& name, int width) { return {name, db::ColumnKind::Varchar, width}; }
    static Column money(const QString& name) { return {name, db::ColumnKind::Money, 0}; }
    static Column integer(const QString& name) { return {name, db::ColumnKind::Integer, 0}; }
    static Column date(const QString& name) { return {name, db::ColumnKind::Date, 0}; }
    static Column blob(const QString& name) { return {name, db::ColumnKind::Blob, 0}; }
    // NOT NULL (key columns are NOT NULL anyway).
    Column required() const {
        Column c = *this;
        c.notNull = true;
        return c;
    }

    // prefix + first..last zero-filled to `digits`, all of one kind:
    // series(Column::money, "S_DEP", 1, 31) gives S_DEP01 .. S_DEP31.
    static std::vector<Column> series(Column (*make)(const QString&), const QString& prefix, int first, int last,
                                      int digits = 2);
    static std::vector<Column> series(Column (*make)(const QString&, int), int width, const QString& prefix,
                                      int first, int last, int digits = 2);
};
using Col = Column;

// Several column lists as one, for tables with column series.
std::vector<Column> join(std::initializer_list<std::vector<Column>> parts);

// A table: its columns in the documented order, its primary key (empty
// for a table without one) and further indexes, each its columns in order
// (what a look-up orders a long table by, so that its first page is found
// without sorting the table).
struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;
    std::vector<QStringList> indexes = {};
};

// CREATE TABLE for `table` in `dialect`. Throws db::DbError when a key
// column is not among the columns or a name is not a plain identifier.
QString createTableSql(const Table& table, const db::Dialect& dialect);
// CREATE INDEX for each of the table's indexes, named <table>_I<n>. Throws
// db::DbError when a column is not among the table's.
QStringList createIndexSql(const Table& table);

}  // namespace vkd::schema
