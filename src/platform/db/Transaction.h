#pragma once

#include "platform/db/TransactionKind.h"

namespace vkd::db {

class Connection;

// One user action's transaction: started on construction, rolled back on
// destruction unless committed, so an exception leaves nothing half written.
// Created while the connection already has a transaction open, it joins that
// one: its commit does nothing and the outer owner decides.
class Transaction {
public:
    Transaction();  // on mainConnection()
    explicit Transaction(Connection& connection, TransactionKind kind = TransactionKind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Whether this object started the transaction (false when it joined).
    bool owns() const { return owns_; }

private:
    Connection& connection_;
    bool owns_;
    bool done_ = false;
};

}  // namespace vkd::db
