#pragma once

// Which advances a document stops deducting when one of its instalments
// changes what it deducts, or goes.

#include "ledger/DocumentRow.h"

#include <QStringList>
#include <vector>

namespace vkd::payables {

// The advances of `linked` (those deducted by the document) that none of its
// instalments deducts any more, once `changed` (that instalment as it was)
// deducts `kept` instead, or nothing when it went; `instalments` are the
// document's instalments as they are now (the changed one among them is
// passed over).
//
// An advance names the document, not the instalment, and an instalment
// names only the last advance it took: while another instalment deducts
// advances too, only the one `changed` named is known to have been its own,
// and the rest stay deducted.
QStringList droppedAdvances(const QStringList& linked, const ledger::DocumentRow& changed, const QStringList& kept,
                            const std::vector<ledger::DocumentRow>& instalments);

}  // namespace vkd::payables
