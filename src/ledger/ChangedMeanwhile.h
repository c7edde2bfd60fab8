#pragma once

#include "ledger/DocumentRows.h"
#include "ledger/WriteRefused.h"

#include <QString>
#include <functional>

namespace vkd::ledger {

// A write refused because an instalment it acts on no longer holds what the
// form loaded: another user changed, paid or removed it meanwhile. The form
// that loaded it says so and loads it again (writeOrReload).
class ChangedMeanwhile : public WriteRefused {
public:
    using WriteRefused::WriteRefused;
};

// Why a guarded write of the instalment as `loaded` changed nothing, as the
// row is now: removed (`gone`), paid by another user (when it was loaded
// unpaid), or else changed by another user.
QString changedReason(const DocumentRows& rows, const DocumentRow& loaded, const QString& gone);
// The same, thrown as a ChangedMeanwhile.
[[noreturn]] void refuseChanged(const DocumentRows& rows, const DocumentRow& loaded, const QString& gone);

// Runs `write`, which opens and ends its own transaction. When a row changed
// meanwhile refuses it, the refusal is shown once that transaction is rolled
// back, and `reload` loads the form again from the rows as they are; any
// other failure goes on to the handler guard. False when refused so.
bool writeOrReload(const std::function<void()>& write, const std::function<void()>& reload);

}  // namespace vkd::ledger
