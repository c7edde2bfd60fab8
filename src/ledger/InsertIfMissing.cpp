#include "ledger/InsertIfMissing.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vkd::ledger {

bool runInsertIfMissing(db::Connection& connection, db::Query& insert, const QString& savepoint) {
    db::Transaction tx(connection);
    // On PostgreSQL a failed statement would abort the whole transaction:
    // the savepoint keeps the caller's work when the key turns out to exist.
    connection.savepoint(savepoint);
    bool inserted = false;
    try {
        inserted = insert.execute() > 0;
    } catch (const db::DbError& e) {
        if (!e.isDuplicateKey()) throw;
        connection.rollbackToSavepoint(savepoint);
    }
    connection.releaseSavepoint(savepoint);
    tx.commit();
    return inserted;
}

}  // namespace vkd::ledger
