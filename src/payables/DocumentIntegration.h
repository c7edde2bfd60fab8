#pragma once

#include "ledger/DocumentRow.h"
#include "ledger/PostingService.h"
#include "platform/db/Connection.h"

#include <QStringList>
#include <vector>

namespace vkd::payables {

// What a run of the document integration did.
struct IntegrationOutcome {
    int posted = 0;  // movements written
    int found = 0;   // payments whose own movement the book held already
    // One text per instalment left out, naming it and why: its net value is
    // not above zero, or a bill replaced it (ledger::paymentBar).
    QStringList leftOut;
    // What the user is told after the run.
    QString summary() const;
};

// The movement of a paid instalment as the integration writes it: under the
// instalment's company, on its payment date, bank and account, the document
// as M_DOC and M_VKD, the net value (what was paid: a settlement stores D_VAL
// so that the net value is the amount paid), six blanks as cheque.
ledger::Movement integrationMovementOf(const ledger::DocumentRow& paid, ledger::ColumnFamily family);

// The paid instalments `listed`, as the list read them, into the movement
// book, in one transaction. Each must still be as listed (held so until the
// commit; ChangedMeanwhile otherwise). A payment whose own movement the book
// holds, whichever feed wrote it (the settlement's "B:" and the document,
// the provisioned documents', a cheque's, an earlier integration's), is left
// to it; one that may not be paid (ledger::paymentBar) is left out and
// named; any other is posted with its day column, withdrawn on an expense
// account and deposited on any other, as the recalculation counts it
// (ledger::postInstalmentMovement). Refused with nothing written
// (WriteRefused, ledger::PostingRefused): an account the chart lacks or a
// pseudo-account of the transfers and cheques, a month not open, both
// addresses held by other suppliers' movements.
//
// Lock order: per instalment in the list's order, the instalment, the month
// state, the movement row; the month rows at the commit.
IntegrationOutcome integrateDocuments(const std::vector<ledger::DocumentRow>& listed,
                                      db::Connection& connection = db::mainConnection());

}  // namespace vkd::payables
