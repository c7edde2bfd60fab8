#pragma once

namespace vkd::db {

// A transaction that writes (on SQLite it takes the write lock at once), or a
// snapshot: one state of the database read throughout, no write lock taken.
enum class TransactionKind { Write, Snapshot };

}  // namespace vkd::db
