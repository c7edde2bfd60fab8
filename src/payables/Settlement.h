#pragma once

#include "ledger/DocumentRow.h"
#include "ledger/PostingOptions.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace vkd::payables {

// One settlement as the settlement form gives it.
struct SettlementRequest {
    ledger::DocumentRow listed;  // the instalment as the candidate list read it
    QDate date;                  // the payment date
    Money amount;                // the amount paid
    QString account;
    QString bank;
    QString type;     // the remainder's document type
    QDate newDue;     // the remainder's due date (a partial settlement only)
    QString user;     // D_USU of the remainder
    QString auditUser;  // the user the audit rows name
    // The poster's preset and the movement's texts; empty texts are the
    // settlement form's ("B:" and the document, "DOC ... Fornec: ...", six
    // blanks as cheque).
    ledger::PostingOptions posting = ledger::PostingOptions::settlement();
    QString movementDocument;
    QString movementDescription;
    QString movementCheque;
};

// A settlement that returns has the instalment's money in the book: posted
// now, or found there for this very instalment.
struct SettlementOutcome {
    // False when the cash book held this instalment's movement already (same
    // company, date, bank, account, supplier, document and instalment):
    // nothing posted.
    bool posted = false;
    // The remainder's instalment number; 0 for a full settlement.
    int remainder = 0;
};

// What a settlement stores. The settled instalment keeps its additions,
// discounts and advances, so its D_VAL is the amount paid less the additions
// plus the discounts and advances: its net value is then what was paid. The
// remainder is the rest of the net value, as a plain value.
Money settledValue(const ledger::DocumentRow& listed, Money amount);
Money remainderValue(const ledger::DocumentRow& listed, Money amount);

// "B:" and the document, cut to the width of the movement's M_DOC.
QString movementDocument(const QString& document);

// The settlement, in one transaction: the date checked again (open month,
// retroactive entry), an amount above zero and an instalment that may be
// paid (ledger::refuseUnpayable: no bill replaced it), the instalment marked
// paid while still as listed, the movement posted into the bank unless the
// cash book holds this instalment's already (ledger::postInstalmentMovement:
// when another movement holds its address, with the supplier after the
// document), the remainder inserted for a partial settlement, an audit row
// for each write.
// Refusals are thrown (WriteRefused, ledger::PostingRefused) and leave
// nothing written; a caller that goes on after one rolls back to a savepoint
// set before the call.
//
// Lock order: the month state, the instalment, the movement row, the
// remainder, the audit rows; the bank's month row at the commit.
SettlementOutcome settle(const SettlementRequest& request, db::Connection& connection = db::mainConnection());

}  // namespace vkd::payables
