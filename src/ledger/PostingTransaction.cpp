#include "ledger/PostingTransaction.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace vkd::ledger {

void inPostingTransaction(db::Connection& connection, const std::function<void(const db::Transaction&)>& work) {
    const bool joined = connection.inTransaction();
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction tx(connection);
            work(tx);
            tx.commit();
            return;
        } catch (const db::DbError& e) {
            // Run again only a transaction of its own, rolled back whole as
            // it unwound; the caller's is the caller's to roll back.
            if (joined || !e.isSerializationFailure() || attempt >= kPostingAttempts) throw;
        }
    }
}

}  // namespace vkd::ledger
