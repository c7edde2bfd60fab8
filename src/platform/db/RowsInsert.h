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

}  // namespace vkd::db
