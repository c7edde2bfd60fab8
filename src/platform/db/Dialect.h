#pragma once

#include "platform/core/Money.h"
#include "platform/db/Provider.h"
#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace vkd::db {

// Column kinds of the schema. Char is the suite's fixed-width text (CHAR(n) on
// Oracle and SQL Server); see docs/database.md for how it is kept elsewhere.
enum class ColumnKind { Char, Varchar, Money, Integer, Date, Blob };

// What differs between the servers: SQL fragments, DDL, and how values travel
// to and from the driver. Expressions passed in are SQL written by the
// program, never input; table and column names must be plain identifiers.
class Dialect {
public:
    virtual ~Dialect() = default;
    static const Dialect& of(Provider p);

    virtual Provider provider() const = 0;
    QString name() const { return providerName(provider()); }

    // Expressions.
    // Characters start..start+length-1 of expr, counting from 1.
    virtual QString substring(const QString& expr, int start, int length) const;
    // The parts joined; a NULL part counts as ''.
    virtual QString concat(const QStringList& parts) const;
    virtual QString trim(const QString& expr) const;
    // True when expr is NULL, '' or only blanks (Oracle stores '' as NULL).
    virtual QString isBlank(const QString& expr) const;
    QString isNotBlank(const QString& expr) const;
    // What a SELECT without a table needs after its column list.
    virtual QString fromDual() const { return QString(); }

    // Savepoints; releaseSavepoint is empty where the server has none.
    virtual QString savepoint(const QString& name) const;
    virtual QString rollbackToSavepoint(const QString& name) const;
    virtual QString releaseSavepoint(const QString& name) const;

    // An INSERT of `columns` (placeholders :COLUMN) that does nothing when a
    // row with the same `key` exists.
    virtual QString insertIfMissing(const QString& table, const QStringList& columns,
                                    const QStringList& key) const = 0;
    // An INSERT of `columns` that, where a row with the same `key` exists,
    // sets that row's other columns instead: one statement that a row
    // another user inserts meanwhile cannot make fail. Empty where the server
    // has none (a MERGE on Oracle or SQL Server can still meet such a row).
    virtual QString upsert(const QString& table, const QStringList& columns, const QStringList& key) const;

    // An INSERT of `rows` rows of `columns`, the value of row r and column c
    // under the placeholder :R<r>_<c> (both from 0): one VALUES list per row,
    // or INSERT ALL on Oracle, which has no multi-row VALUES.
    virtual QString insertRows(const QString& table, const QStringList& columns, int rows) const;
    // The same with the columns `shared` marks taking one value for every
    // row, under :K<c>, and the others under :R<r>_<c>, c counting those
    // others only; empty where the server has no such form.
    virtual QString insertRowsSharing(const QString& table, const QStringList& columns, const std::vector<bool>& shared,
                                      int rows) const;
    // Where the server takes many rows as a few texts (PostgreSQL: one array
    // per column): an INSERT of `columns` of `kinds` whose texts go under
    // :C0, :C1, ..., one statement text whatever the rows, the columns
    // `shared` marks taking one value for every row under :K<c>; and those
    // texts for `rows` (the unshared columns), in that order, each value as
    // it would be bound alone. Empty where the server takes none. (SQLite
    // binds a day's values faster than it takes apart the same rows as JSON.)
    virtual QString insertRowsAsText(const QString& table, const QStringList& columns,
                                     const std::vector<SqlType>& kinds, const std::vector<bool>& shared) const;
    virtual std::vector<QString> rowsAsText(const std::vector<std::vector<Value>>& rows,
                                            const std::vector<SqlType>& kinds, const std::vector<bool>& shared) const;
    // Where the server reads every row from one bound text (SQLite's
    // json_each): an INSERT of `columns` from the text under :ROWS, one
    // statement whatever the rows, the columns `shared` marks taking one
    // value for every row under :K<c>; and that text of `rows` (the unshared
    // columns), each value as it would be bound alone, or a null text where
    // a value cannot go in it (bytes). Empty elsewhere.
    virtual QString insertRowsFromOneText(const QString& table, const QStringList& columns,
                                          const std::vector<bool>& shared) const;
    virtual QString rowsAsOneText(const std::vector<std::vector<Value>>& rows, const std::vector<bool>& shared) const;
    // The most values one statement may bind on this server.
    virtual int maxParameters() const { return 2000; }

    // SELECT columns FROM table WHERE where, whose rows stay locked until the
    // transaction ends, so that another transaction's change of them waits:
    // FOR SHARE on PostgreSQL, FOR UPDATE on Oracle (it has no shared row
    // lock), HOLDLOCK on SQL Server. SQLite needs none: its transactions start
    // with BEGIN IMMEDIATE, so writers are serialised already. Only inside a
    // transaction (Oracle refuses to fetch a FOR UPDATE under autocommit).
    virtual QString selectLocked(const QString& columns, const QString& table, const QString& where) const;
    // A row the transaction is about to delete, locked against every other
    // writer and every selectLocked until it ends: FOR UPDATE on PostgreSQL
    // and Oracle, XLOCK with HOLDLOCK on SQL Server (UPDLOCK would let a
    // shared reader in), nothing on SQLite.
    virtual QString selectForDelete(const QString& columns, const QString& table, const QString& where) const;

    // Rows offset + 1 to offset + rows of an ordered SELECT, both bound as
    // integers under the parameter names given (without ":"): LIMIT and
    // OFFSET, or OFFSET ... FETCH on Oracle (12c on) and SQL Server (2012
    // on), which need the ORDER BY before it.
    virtual QString rowsPage(const QString& offsetParam, const QString& rowsParam) const;

    // DDL.
    virtual QString typeName(ColumnKind kind, int width) const = 0;
    // A CHECK condition that keeps the stored form exact (SQLite only).
    virtual QString columnCheck(const QString& column, ColumnKind kind, int width) const;
    QString columnDefinition(const QString& column, ColumnKind kind, int width, bool notNull) const;
    virtual QString createTable(const QString& table, const QStringList& columnDefinitions,
                                const QStringList& primaryKey) const;
    virtual QString dropTableIfExists(const QString& table) const;
    // Every row of the table out, taken back with the caller's transaction.
    virtual QString emptyTable(const QString& table) const;

    // Values. A bound value goes to the driver as toDriver(v), written in the
    // statement as placeholder(v.type()) (a bare "?" or a cast around it).
    virtual QVariant toDriver(const Value& v) const;
    virtual QString placeholder(SqlType type) const;
    // Whether text is bound with its trailing blanks (see docs/database.md).
    virtual bool keepsTrailingBlanks() const { return false; }
    // An amount as the driver returned it; DbError for anything inexact.
    virtual Money moneyFromDriver(const QVariant& v, const QString& field) const;
    // Dates come back as ISO text (yyyy-mm-dd) rather than as dates.
    virtual bool storesDatesAsText() const { return false; }
};

}  // namespace vkd::db
