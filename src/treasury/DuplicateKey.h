#pragma once

namespace vkd::db {
class DbError;
}

namespace vkd::treasury {

// Whether the server refused a row because its key exists already: SQLSTATE
// 23505 (PostgreSQL), ORA-00001, SQL Server 2627/2601, SQLite's unique
// constraint, or the same in the text when the driver gives no code
// (psqlODBC).
bool isDuplicateKey(const db::DbError& error);

}  // namespace vkd::treasury
