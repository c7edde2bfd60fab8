#pragma once

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vkd::ledger {

// A statement that changed rows, with its text for the audit trail (the
// bound values written in).
struct Written {
    int rows = 0;
    QString auditText;
};

// What the register changes on an instalment it loaded.
struct DocumentChange {
    QString type;         // D_HIS
    QDate emitted;        // D_EMI
    QDate typed;          // D_DIG
    QDate due;            // D_VEN
    Money value;          // D_VAL
    QString account;      // D_CON
    QString cheque;       // D_CHE
    QString bank;         // D_BAN
    QString description;  // D_DES
    QDate paid;           // D_PAG; invalid: NULL, and D_STA "0"; else D_STA "1"
    Money additions;      // D_JUR
    Money discounts;      // D_DSC
    Money advances;       // D_MUL
    QString barLine;      // D_BAR
    QDate fineFrom;       // D_MUL3
    int instalment = 1;   // D_PAR
    QString index;        // D_IND
};

// Payment of an instalment (settlement, cheque, availability).
struct Payment {
    QDate date;       // D_PAG
    QString cheque;   // D_CHE
    QString bank;     // D_BAN
    QString account;  // D_CON
};

// What a settlement stores on the instalment it settles.
struct Settled {
    QDate date;       // D_PAG
    Money value;      // D_VAL
    QString account;  // D_CON
    QString bank;     // D_BAN
};

// Every writer of VKDDOCUM goes through here: the 31 values in their order,
// and state changes that name the state they change from, so a row another
// user changed meanwhile is not changed again (the caller is told by the
// rows changed). Writes join the transaction open on the connection.
//
// Lock order: a writer changes its own instalments first, then the rows it
// links (advances, substituted documents), each set in key order; other
// tables after them and the competence date (CTBPARA2) last.
class DocumentRows {
public:
    explicit DocumentRows(db::Connection& connection = db::mainConnection());

    // INSERT of the 31 values; DbError (a duplicate key among them) when the
    // instalment exists.
    Written insert(const DocumentRow& row);
    std::optional<DocumentRow> load(const DocumentKey& key) const;
    // Whether any instalment of the document is left.
    bool documentExists(const QString& company, const QString& supplier, const QString& document) const;

    // The change of an instalment as it was loaded: only while its status is
    // still `loadedStatus` and its payment is not integrated into accounting.
    Written change(const DocumentKey& key, const DocumentChange& change, const QString& loadedStatus);
    Written remove(const DocumentKey& key);
    // Removed only while its status is still `loadedStatus` and neither its
    // provision nor its payment is integrated.
    Written removeLoaded(const DocumentKey& key, const QString& loadedStatus);
    // Removed only while open and free: in no bordereau, not substituted,
    // linked to no advance, not integrated (an instalment split again).
    Written removeFree(const DocumentKey& key);

    // D_PAG, D_STA "1", D_CHE, D_BAN, D_CON, only while the instalment is
    // open ("0"); 0 rows when it was paid (or removed) meanwhile.
    Written markPaid(const DocumentKey& key, const Payment& payment);
    // D_PAG NULL, D_STA "0", D_CHE six blanks, only while the instalment is
    // paid ("1") on `paidOn`; 0 rows when it was reopened, paid on another
    // day or removed meanwhile.
    Written reopen(const DocumentKey& key, const QDate& paidOn);
    // D_PAG, D_STA "1", D_VAL, D_CON, D_BAN, only while the instalment is
    // unpaid (D_PAG NULL) and carries the values it was listed with
    // (`listed`: D_VAL, D_JUR, D_DSC, D_MUL); 0 rows when another user paid,
    // changed or removed it meanwhile.
    Written settle(const DocumentKey& key, const Settled& settled, const DocumentRow& listed);
    // The highest instalment number of the document; 0 when it has none.
    int lastInstalment(const QString& company, const QString& supplier, const QString& document) const;
    // D_BORDERO "S", D_CHE the bordereau number and D_BAN its bank, only
    // while the instalment is open and in no bordereau.
    Written attachToBordereau(const DocumentKey& key, const QString& bordereau, const QString& bank);
    // D_BORDERO "N" and D_CHE empty (the bank stays), only while the
    // instalment is in a bordereau and unpaid.
    Written detachFromBordereau(const DocumentKey& key);

    // Marks every instalment of the advance `advance` as deducted by
    // `byDocument`, only where it is deducted by none (or by that document
    // already); the rows changed.
    Written linkAdvance(const QString& company, const QString& supplier, const QString& advance,
                        const QString& byDocument);
    // Frees every advance of the supplier deducted by `byDocument`.
    Written releaseAdvances(const QString& company, const QString& supplier, const QString& byDocument);

    // D_SUB := byDocument on the instalment, only while it is not substituted
    // (or substituted by that document already).
    Written markSubstituted(const DocumentKey& key, const QString& byDocument);
    // Every instalment of the supplier substituted by `byDocument` is free again.
    Written releaseSubstituted(const QString& company, const QString& supplier, const QString& byDocument);

    // D_CON := account on every instalment of the document, whatever its
    // state (a reclassification of its movements).
    Written reclassify(const QString& company, const QString& supplier, const QString& document,
                       const QString& account);
    // D_APR := "S" on the instalments of the document not yet approved, or
    // "N" on those approved: 0 rows when another user changed the mark first.
    Written setApproval(const QString& company, const QString& supplier, const QString& document, bool approved);
    // The monetary update of an unpaid instalment (D_PAG NULL): interest per
    // day D_JUR2, fine D_MUL2 and the date it applies from D_MUL3.
    Written storeMonetaryUpdate(const DocumentKey& key, Money interestPerDay, Money fine, const QDate& fineFrom);

    db::Connection& connection() const { return connection_; }

private:
    db::Connection& connection_;
};

}  // namespace vkd::ledger
