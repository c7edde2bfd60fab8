#pragma once

#include "platform/db/Dialect.h"
#include "shell/UpgradeStatements.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vkd::shell::upgrade {

// A column as the script declares it, in the schema's kinds: CHAR(n) and
// VARCHAR(n) are texts, NUMBER(p,s) and NUMERIC(p,s) an integer when s is 0
// and an amount otherwise, INTEGER an integer, DATE a date.
struct ScriptColumn {
    QString name;
    db::ColumnKind kind = db::ColumnKind::Varchar;
    int width = 0;
    bool notNull = false;
};

// "J_VLR NUMBER(15,2) NOT NULL"; nullopt for what is no such definition.
std::optional<ScriptColumn> parseColumn(const QString& definition);

// What a statement of the script changes, read from its text.
struct Change {
    enum class Action { CreateTable, CreateIndex, AddColumn, ModifyColumn, RenameColumn, Other };
    Action action = Action::Other;
    QString table;
    // CreateTable: every column in order; AddColumn, ModifyColumn: the one.
    std::vector<ScriptColumn> columns;
    // CreateIndex: its name and its columns in order.
    QString index;
    QStringList indexColumns;
    QStringList primaryKey;
    QString renamedFrom;
    QString renamedTo;
};
Change readChange(const Statement& statement);

// The line with SQL Server's types for the script's: " DATE" and
// " TIMESTAMP" become DATETIME; NUMBER(p,0) SMALLINT up to p = 3, else
// INTEGER; NUMBER(p,2) MONEY; any other NUMBER(p,s) NUMERIC(p,s). Every
// occurrence on the line is rewritten.
QString sqlServerTypes(const QString& line);

// The statement as the server of `dialect` runs it, or nullopt for a change
// that server cannot make (a column's type on SQLite). Oracle runs the
// script as written; SQL Server with its types, ALTER COLUMN for MODIFY and
// sp_rename for RENAME COLUMN; SQLite and PostgreSQL with the types the
// program's own tables have there (Dialect::typeName and its checks).
std::optional<QString> statementFor(const Statement& statement, const db::Dialect& dialect);

}  // namespace vkd::shell::upgrade
