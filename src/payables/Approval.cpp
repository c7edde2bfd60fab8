#include "payables/Approval.h"

#include "ledger/DocumentRows.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/DocumentAudit.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Transaction.h"
#include "shell/Generic.h"

#include <algorithm>
#include <tuple>

namespace vkd::payables {

namespace {

// Why the instalment was not marked: its mark set or taken back by another
// user says so in its own words.
QString reasonLeftOut(const ledger::DocumentRows& rows, const ledger::DocumentRow& listed) {
    const QString reason = changedReason(rows, listed, texts::naoExisteMaisBaixa);
    if (reason != texts::alteradoPorOutro) return reason;
    const auto now = rows.load(listed.key());
    const bool markedNow = now && now->approval.trimmed() == QLatin1String("S");
    return markedNow != (listed.approval.trimmed() == QLatin1String("S")) ? texts::aprovacaoAlterada : reason;
}

}  // namespace

ApprovalOutcome setApproval(std::vector<ledger::DocumentRow> listed, bool approve) {
    std::sort(listed.begin(), listed.end(), [](const ledger::DocumentRow& a, const ledger::DocumentRow& b) {
        return std::tie(a.company, a.supplier, a.document, a.instalment) <
               std::tie(b.company, b.supplier, b.document, b.instalment);
    });
    ApprovalOutcome outcome;
    QStringList reasons;
    db::Transaction tx;
    ledger::DocumentRows rows;
    for (const ledger::DocumentRow& r : listed) {
        // Shown with the mark already: nothing to write.
        if ((r.approval.trimmed() == QLatin1String("S")) == approve) continue;
        const ledger::Written written = rows.setApproval(r, approve);
        if (written.rows == 1) {
            auditDocument(op_alteracao, written.auditText);
            ++outcome.written;
            continue;
        }
        const QString reason = reasonLeftOut(rows, r);
        reasons << reason;
        outcome.leftOut << texts::parcelaDeixada(r.document, r.instalment, reason);
    }
    tx.commit();
    // One instalment shown: the reason says it all.
    if (listed.size() == 1) outcome.leftOut = reasons;
    return outcome;
}

}  // namespace vkd::payables
