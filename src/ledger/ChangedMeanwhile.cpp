/*
 * Turns a guarded write that matched no row into a reason the user can read, by loading the
 * instalment again, and lets a form show that reason and reload.
 */
#include "ledger/ChangedMeanwhile.h"

#include "ledger/LedgerTexts.h"
#include "platform/ui/MessageService.h"

namespace vkd::ledger {

QString changedReason(const DocumentRows& rows, const DocumentRow& loaded, const QString& gone) {
    const auto now = rows.load(loaded.key());
    if (!now) return gone;
    // Tested before the general answer, since a payment is also a change; a row already paid when
    // loaded gets the general text.
    if (now->paid.isValid() && !loaded.paid.isValid()) return texts::jaBaixadoPorOutro;
    return texts::alteradoPorOutro;
}

void refuseChanged(const DocumentRows& rows, const DocumentRow& loaded, const QString& gone) {
    throw ChangedMeanwhile(changedReason(rows, loaded, gone));
}

bool writeOrReload(const std::function<void()>& write, const std::function<void()>& reload) {
    try {
        write();
        return true;
    } catch (const ChangedMeanwhile& refused) {
        vkd::ui::showError(QString::fromUtf8(refused.what()));
        reload();
        return false;
    }
}

}  // namespace vkd::ledger
