#pragma once

#include <QString>

namespace vkd::db {
class Connection;
class Query;
}  // namespace vkd::db

namespace vkd::ledger {

// Runs `insert`, a statement of the dialect's insertIfMissing, behind the
// savepoint `savepoint`: a duplicate-key failure (a server whose
// insert-if-missing can still race another user's) is taken as "exists" and
// undone to the savepoint, so the caller's transaction goes on. Joins the
// open transaction or runs in one of its own. True when a row was inserted.
bool runInsertIfMissing(db::Connection& connection, db::Query& insert, const QString& savepoint);

}  // namespace vkd::ledger
