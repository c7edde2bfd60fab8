#pragma once

#include <functional>

namespace vkd::db {
class Connection;
class Transaction;
}  // namespace vkd::db

namespace vkd::ledger {

// How many times a posting in a transaction of its own is run in all when
// the server gives it up for a deadlock or a serialization failure.
inline constexpr int kPostingAttempts = 3;

// Runs `work` in the transaction open on `connection` (joined: a failure goes
// to the caller, whose transaction it is and who reports it), or else in one
// of its own that commits at the end. That one is run again from its start
// when the server gives it up for a deadlock or a serialization failure, up
// to kPostingAttempts in all; any other failure, or the last of those, goes to
// the caller with nothing written. `work` is given the transaction, to tell
// whether it was joined.
void inPostingTransaction(db::Connection& connection, const std::function<void(const db::Transaction&)>& work);

}  // namespace vkd::ledger
