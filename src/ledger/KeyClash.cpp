#include "ledger/KeyClash.h"

#include "ledger/LedgerTexts.h"
#include "ledger/WriteRefused.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace vkd::ledger {

void tellingKeyClash(db::Connection& connection, const std::function<void()>& write,
                     const std::function<std::optional<QString>()>& told) {
    if (connection.inTransaction()) {
        write();
        return;
    }
    try {
        write();
    } catch (const db::DbError& e) {
        // Still inside a transaction: `write` did not own it after all, and
        // nothing can be read in it.
        if (!e.isDuplicateKey() || connection.inTransaction()) throw;
        std::optional<QString> text;
        try {
            if (told) text = told();
        } catch (const std::exception&) {
            // The general text says enough.
        }
        throw WriteRefused(text.value_or(texts::gravadoAoMesmoTempo));
    }
}

}  // namespace vkd::ledger
