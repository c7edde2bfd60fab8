/*
 * Settles one instalment, in full or in part, in a single transaction on the caller's connection.
 * The order is: checks, guarded write of the listed row, movement in the book, then, for a partial
 * payment, a new instalment for what is left. The audit entries go through the same connection. A
 * refusal at any of these steps is thrown before the commit, so a settled row without its movement
 * or remainder is never committed.
 */
#include "payables/Settlement.h"

#include "ledger/DocumentRows.h"
#include "ledger/InstalmentMovement.h"
#include "ledger/PaymentBars.h"
#include "ledger/PostingService.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/PayablesTexts.h"
#include "payables/UserAccounts.h"
#include "payables/WriteRefused.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "shell/Audit.h"
#include "shell/Generic.h"

namespace vkd::payables {

namespace {

const QString kTable = QStringLiteral("VKDDOCUM");
constexpr int kMovementDocumentWidth = 20;  // VKDCAIXA.M_DOC
constexpr int kRemainderTries = 5;

ledger::Movement movementOf(const SettlementRequest& r) {
    const QString document = r.listed.document.trimmed();
    ledger::Movement m;
    m.company = r.listed.company;
    m.date = r.date;
    m.bank = r.bank;
    m.account = r.account;
    m.document = r.movementDocument.isEmpty() ? movementDocument(document) : r.movementDocument;
    // Texts given in the request win; the defaults are built only when they are empty.
    m.description = r.movementDescription.isEmpty()
                        ? QStringLiteral("DOC ") + document + QStringLiteral(" Fornec: ") + r.listed.supplier
                        : r.movementDescription;
    m.amount = r.amount;
    m.supplier = r.listed.supplier;
    m.instalment = r.listed.instalment;
    m.settledDocument = document;
    m.cheque = r.movementCheque.isEmpty() ? QString(6, QLatin1Char(' ')) : r.movementCheque;
    m.family = ledger::ColumnFamily::SAQ;
    return m;
}

ledger::DocumentRow remainderOf(const SettlementRequest& r) {
    ledger::DocumentRow n;
    n.company = r.listed.company;
    n.supplier = r.listed.supplier;
    n.document = r.listed.document;
    n.type = r.type;
    n.emitted = r.listed.emitted;
    n.typed = r.listed.typed;
    n.due = r.newDue;
    // This value is already net, so the listed discounts, advances and additions are not carried
    // over; doing so would count them twice.
    n.value = remainderValue(r.listed, r.amount);
    n.account = r.account;
    n.cheque = QString();
    n.substitutedBy = QString(10, QLatin1Char(' '));
    n.bank = r.bank;
    n.description = QString();
    n.barLine = QString();
    n.index = r.listed.index;
    n.advanceLink = QString();
    n.user = r.user;
    return n;
}

// The next instalment number, taken again when another user's remainder of
// the same document took it first.
ledger::Written insertRemainder(db::Connection& connection, ledger::DocumentRows& rows, ledger::DocumentRow& remainder) {
    const QString savepoint = QStringLiteral("VKD_REMAINDER");
    for (int attempt = 1;; ++attempt) {
        // Read afresh on each pass. If the last instalment is 3, number 4 is tried; should another
        // user have taken it, the next pass looks again. The number stays in `remainder`, where
        // settle reads it.
        remainder.instalment = rows.lastInstalment(remainder.company, remainder.supplier, remainder.document) + 1;
        // A duplicate key then undoes only this insert, not the settlement and movement already
        // written in the transaction.
        connection.savepoint(savepoint);
        try {
            ledger::Written written = rows.insert(remainder);
            connection.releaseSavepoint(savepoint);
            return written;
        } catch (const db::DbError& e) {
            // Other errors, and a duplicate on the fifth try, go to the caller.
            if (!e.isDuplicateKey() || attempt == kRemainderTries) throw;
            connection.rollbackToSavepoint(savepoint);
            connection.releaseSavepoint(savepoint);
        }
    }
}

}  // namespace

Money settledValue(const ledger::DocumentRow& listed, Money amount) {
    // Works back from the money paid to the value before adjustments: 95 paid with additions of 5,
    // discounts of 10 and no advances gives 95 - 5 + 10 = 100.
    return amount - listed.additions + listed.discounts + listed.advances;
}

Money remainderValue(const ledger::DocumentRow& listed, Money amount) { return listed.net() - amount; }

QString movementDocument(const QString& document) {
    // The prefix takes two of the 20 characters, so a document longer than 18 loses its tail.
    return (QStringLiteral("B:") + document.trimmed()).left(kMovementDocumentWidth);
}

SettlementOutcome settle(const SettlementRequest& r, db::Connection& connection) {
    SettlementOutcome outcome;
    // Paying exactly the net amount, or more, leaves no remainder; a net of 95 with 60 paid leaves
    // 35.
    const bool partial = r.listed.net() > r.amount;
    ledger::PostingService posting(r.posting, connection);
    ledger::DocumentRows rows(connection);
    const auto audit = [&](const QString& operacao, const QString& text) {
        Gravar_Auditoria(connection, r.auditUser, kTable, operacao, text);
    };

    db::Transaction tx(connection);
    // The remainder is a document typed for the user on the account given.
    if (partial && !UserAccounts::of(r.user, connection).allows(r.account)) throw WriteRefused(texts::naoAutorizadoIncluir);
    // Whether or not a movement follows, the date must still be one that
    // may be posted.
    posting.checkDate(r.date);
    // No payment of zero or less, nor of a document a bill replaced: the
    // guarded write below holds the row as it was listed.
    if (r.amount <= Money()) throw WriteRefused(texts::indiqueValor);
    ledger::refuseUnpayable(r.listed);
    const ledger::Written paid = rows.settle(r.listed, {r.date, settledValue(r.listed, r.amount), r.account, r.bank});
    if (paid.rows != 1) refuseChanged(rows, r.listed, texts::naoExisteMaisBaixa);
    audit(op_alteracao, paid.auditText);

    // The instalment's money: found in the book for this very instalment, or
    // posted now; otherwise nothing is settled.
    switch (ledger::postInstalmentMovement(posting, movementOf(r))) {
    case ledger::InstalmentPosting::Found: break;
    case ledger::InstalmentPosting::Posted: outcome.posted = true; break;
    case ledger::InstalmentPosting::AddressesHeld: throw WriteRefused(texts::movimentoOcupado);
    }

    if (partial) {
        ledger::DocumentRow remainder = remainderOf(r);
        audit(op_inclusao, insertRemainder(connection, rows, remainder).auditText);
        outcome.remainder = remainder.instalment;
    }
    tx.commit();
    return outcome;
}

}  // namespace vkd::payables
