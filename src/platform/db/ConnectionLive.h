#pragma once

// The open side of a Connection, for the query layer only.

#include "platform/db/Connection.h"
#include "platform/db/PgSession.h"
#include "platform/db/PgStatement.h"
#include "platform/db/StatementCache.h"

#include <QSqlDatabase>

namespace vkd::db {

struct Connection::Live {
    QSqlDatabase db;  // looked up once, at connect
    StatementCache statements;
    // Qt's own SQLite driver: transactions run as statements (BEGIN
    // IMMEDIATE), and every statement runs on SQLite's handle beneath it,
    // kept prepared.
    bool nativeSqlite = false;
    sqlite3* sqlite = nullptr;
    // Qt's own PostgreSQL driver: statements with values run on libpq's
    // handle beneath it, kept prepared.
    std::shared_ptr<PgSession> pg;
};

}  // namespace vkd::db
