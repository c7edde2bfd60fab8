#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vkd::db {

class Connection;

// Writes `rows` into `table`, each row one value per column of `columns`,
// in one statement where the server takes the rows whole (PostgreSQL a
// column's values as one array, SQLite every row in one text, bytes
// excepted), else in as few as its limit on bound values allows: one for a
// report's work rows, however many days or documents they come from.
// Inside the caller's transaction, when there is one.
void insertRows(Connection& connection, const QString& table, const QStringList& columns,
                const std::vector<std::vector<Value>>& rows);

// The same for rows in groups that each share more columns than all of them
// do (a kind of line whose other amounts are zero): where values are bound
// one by one, each group in statements of its own, its shared values bound
// once (about half the values of one insert of every row); where the
// server takes a column's values whole, every row in one statement.
void insertRowGroups(Connection& connection, const QString& table, const QStringList& columns,
                     std::vector<std::vector<std::vector<Value>>> groups);

}  // namespace vkd::db
