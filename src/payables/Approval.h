#pragma once

#include "ledger/DocumentRow.h"

#include <QStringList>
#include <vector>

namespace vkd::payables {

struct ApprovalOutcome {
    int written = 0;
    // One text per instalment left as it is, naming it and saying why.
    QStringList leftOut;
};

// Sets the approval mark of the instalments as the approval list showed
// them (`approve`: "S", else "N"), in one transaction, each only while it
// is open and still holds what was shown, with an audit row for each; an
// instalment another user paid, removed or changed meanwhile (its mark
// included) is left as it is and named. Lock order: the instalments in key
// order. On the program's connection, audited as its user.
ApprovalOutcome setApproval(std::vector<ledger::DocumentRow> listed, bool approve);

}  // namespace vkd::payables
