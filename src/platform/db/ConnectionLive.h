#pragma once

// The open side of a Connection, for the query layer only.

#include "platform/db/Connection.h"
#include "platform/db/StatementCache.h"

#include <QSqlDatabase>

namespace vkd::db {

struct Connection::Live {
    QSqlDatabase db;  // looked up once, at connect
    StatementCache statements;
    // Qt's own SQLite driver: transactions run as statements (BEGIN
    // IMMEDIATE), kept prepared like any other.
    bool nativeSqlite = false;
};

}  // namespace vkd::db
