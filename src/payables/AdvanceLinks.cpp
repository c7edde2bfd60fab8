/*
 * Gathers what the other instalments name, then makes one pass over the linked advances; numbers
 * are compared trimmed.
 */
#include "payables/AdvanceLinks.h"

namespace vkd::payables {

QStringList droppedAdvances(const QStringList& linked, const ledger::DocumentRow& changed, const QStringList& kept,
                            const std::vector<ledger::DocumentRow>& instalments) {
    bool othersDeduct = false;
    QStringList namedByOthers;
    for (const ledger::DocumentRow& r : instalments) {
        if (r.instalment == changed.instalment || r.advances <= Money()) continue;
        othersDeduct = true;
        namedByOthers << r.advanceLink.trimmed();
    }
    const QString own = changed.advances > Money() ? changed.advanceLink.trimmed() : QString();
    QStringList dropped;
    for (const QString& advance : linked) {
        const QString number = advance.trimmed();
        if (kept.contains(number) || namedByOthers.contains(number)) continue;
        // With 10, 11 and 12 linked, another instalment naming 12 and the changed one having named
        // 11, only 11 is dropped; 10 could be either's, so it stays.
        if (othersDeduct && number != own) continue;
        dropped << advance;
    }
    return dropped;
}

}  // namespace vkd::payables
