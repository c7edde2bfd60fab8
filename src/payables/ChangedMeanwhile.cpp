/*
 * Words the refusal of a row that changed since it was loaded, and answers such a refusal with a
 * message and a reload.
 */
#include "payables/ChangedMeanwhile.h"

#include "payables/PayablesTexts.h"
#include "platform/ui/MessageService.h"

namespace vkd::payables {

// All three paths throw, so a caller's next line is not reached.
void refuseChanged(const ledger::DocumentRows& rows, const ledger::DocumentRow& loaded, const QString& gone) {
    const auto now = rows.load(loaded.key());
    if (!now) throw ChangedMeanwhile(gone);
    if (now->paid.isValid() && !loaded.paid.isValid()) throw ChangedMeanwhile(texts::jaBaixadoPorOutro);
    throw ChangedMeanwhile(texts::alteradoPorOutro);
}

bool writeOrReload(const std::function<void()>& write, const std::function<void()>& reload) {
    try {
        write();
        return true;
    } catch (const ChangedMeanwhile& refused) {
        // Other exceptions pass through to the caller.
        vkd::ui::showError(QString::fromUtf8(refused.what()));
        reload();
        return false;
    }
}

}  // namespace vkd::payables
