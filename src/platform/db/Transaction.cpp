#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"

namespace vkd::db {

Transaction::Transaction() : Transaction(mainConnection()) {}

Transaction::Transaction(Connection& connection, TransactionKind kind)
    : connection_(connection), owns_(!connection.inTransaction()) {
    if (owns_) connection_.startTransaction(kind);
}

Transaction::~Transaction() {
    if (!owns_ || done_ || !connection_.inTransaction()) return;
    try {
        connection_.rollback();
    } catch (...) {
        // Already unwinding or going away: the server ends the transaction
        // with the connection in the worst case.
    }
}

void Transaction::commit() {
    if (!owns_ || done_) return;
    connection_.commit();
    done_ = true;
}

}  // namespace vkd::db
