#pragma once

#include <QString>

namespace vkd::db {

class Connection;

// Writes a layer above holds back to the end of the open transaction, so they
// come last whatever the caller did in between (the ledger applies its month
// rows and competence dates there, in one lock order for every poster). The
// connection keeps the work with its transaction, tells it of savepoints, runs
// complete() as the last statements before the commit and drops the work when
// the transaction ends, either way.
class TransactionWork {
public:
    virtual ~TransactionWork() = default;

    // The held-back writes, on the connection, inside its transaction.
    virtual void complete(Connection& connection) = 0;

    // Savepoints of the transaction, after the server took them: work held
    // since a savepoint that is rolled back to is to be forgotten with it.
    virtual void savepointSet(const QString& name) = 0;
    virtual void rolledBackTo(const QString& name) = 0;
    virtual void released(const QString& name) = 0;
};

}  // namespace vkd::db
