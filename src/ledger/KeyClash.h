#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace vkd::db {
class Connection;
}

// Two users writing the same key at the same moment. The check a write makes
// inside its transaction cannot see a row another user has written and not
// yet committed, so on a server with row locks the table's key stops the
// second write instead: its insert waits for the other's commit and is then
// refused with the server's own text. Nothing wrong is written, but the
// user is told what the path's own check says once the other row is there.
namespace vkd::ledger {

// Runs `write`, a whole transaction of its own with its commit (a statement
// sent ahead may report the clash only with a later one, or at the commit).
// When the server refuses a row because its key exists already, that
// transaction has left nothing, and WriteRefused is thrown with the text
// `told` gives: the path's own check run again, the other user's row now
// committed (nothing, or a check that fails: texts::gravadoAoMesmoTempo).
// Called inside a transaction already open, `write` runs as it is: a clash
// goes on to whoever opened that transaction, which is the one to wrap.
void tellingKeyClash(db::Connection& connection, const std::function<void()>& write,
                     const std::function<std::optional<QString>()>& told);

}  // namespace vkd::ledger
