#pragma once

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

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
    // D_ANTECIPACAO, written only when set: the advance the instalment names
    // once what it deducts changed (empty when it deducts none).
    std::optional<QString> advanceLink;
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

// The 31 columns in their documented order, as a SELECT list.
QString documentColumnList();
// One row of a SELECT of those columns, read by field name (a query's
// current row, a grid's stored row).
DocumentRow readDocumentRow(const std::function<db::Field(const QString&)>& field);

// Every writer of VKDDOCUM goes through here: the 31 values in their order,
// and state changes that name the state they change from (the caller is told
// by the rows changed). Writes join the transaction open on the connection.
//
// A guarded write names the instalment as its writer loaded it (`loaded`,
// `listed`, `picked`) and changes the row only while the row still holds
// every value of that load besides the key, compared NULL-safe on every
// server: a blank text matches NULL, '' and blanks (Oracle stores '' as
// NULL), other texts trimmed; an amount or a number NULL as 0, exactly; a
// date NULL only as NULL. A row another user changed meanwhile (in any of
// its values) or removed is not written: 0 rows.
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
    // Whether the instalment still holds what was loaded, locked as
    // selectLocked() locks until the transaction ends, so the values a
    // writer posts from it stand until it commits. Inside a transaction.
    bool holdsLoaded(const DocumentRow& loaded) const;
    // Whether any instalment of the document is left.
    bool documentExists(const QString& company, const QString& supplier, const QString& document) const;
    // Every instalment of the document locked as a change locks it, until
    // the transaction ends (its own rows first, as the lock order says): two
    // users removing instalments of one document follow one another, and
    // each sees what the other left. The instalments found.
    int lockDocument(const QString& company, const QString& supplier, const QString& document);
    // Whether any instalment of the supplier is substituted by `byDocument`
    // (what releaseSubstituted would free).
    bool substitutes(const QString& company, const QString& supplier, const QString& byDocument) const;
    // Every instalment of the document, in instalment order.
    std::vector<DocumentRow> instalmentsOf(const QString& company, const QString& supplier,
                                           const QString& document) const;
    // The advance documents of the supplier deducted by `byDocument`, in order.
    QStringList advancesDeductedBy(const QString& company, const QString& supplier, const QString& byDocument) const;

    // Guarded: the change of the instalment as loaded, only while its
    // payment is not integrated into accounting.
    Written change(const DocumentRow& loaded, const DocumentChange& change);
    // Unguarded removal by the key.
    Written remove(const DocumentKey& key);
    // Guarded: removed only while neither its provision nor its payment is
    // integrated.
    Written removeLoaded(const DocumentRow& loaded);
    // Guarded: removed only while open and free: in no bordereau, not
    // substituted, linked to no advance, not integrated (an instalment split
    // again).
    Written removeFree(const DocumentRow& loaded);

    // Guarded: D_PAG, D_STA "1", D_CHE, D_BAN, D_CON, only while the
    // instalment is open ("0").
    Written markPaid(const DocumentRow& loaded, const Payment& payment);
    // D_PAG NULL, D_STA "0", D_CHE six blanks, only while the instalment is
    // paid ("1") on `paidOn`; 0 rows when it was reopened, paid on another
    // day or removed meanwhile.
    Written reopen(const DocumentKey& key, const QDate& paidOn);
    // Guarded: D_PAG, D_STA "1", D_VAL, D_CON, D_BAN, only while the
    // instalment is unpaid (D_PAG NULL) and as `listed`.
    Written settle(const DocumentRow& listed, const Settled& settled);
    // The highest instalment number of the document; 0 when it has none.
    int lastInstalment(const QString& company, const QString& supplier, const QString& document) const;
    // Guarded: D_BORDERO "S", D_CHE the bordereau number and D_BAN its bank,
    // only while the instalment is open and in no bordereau.
    Written attachToBordereau(const DocumentRow& listed, const QString& bordereau, const QString& bank);
    // Guarded: D_BORDERO "N" and D_CHE empty (the bank stays), only while
    // the instalment is in a bordereau and unpaid.
    Written detachFromBordereau(const DocumentRow& listed);

    // Guarded: marks the listed instalment of an advance as deducted by
    // `byDocument`, only while it is deducted by none.
    Written linkAdvance(const DocumentRow& listed, const QString& byDocument);
    // Marks every instalment of the advance `advance` as deducted by
    // `byDocument`, only where it is deducted by none (or by that document
    // already); the rows changed.
    Written linkAdvance(const QString& company, const QString& supplier, const QString& advance,
                        const QString& byDocument);
    // Frees every advance of the supplier deducted by `byDocument` (only the
    // instalments of the advance document `advance`, when given).
    Written releaseAdvances(const QString& company, const QString& supplier, const QString& byDocument,
                            const QString& advance = QString());

    // Guarded: D_SUB := byDocument on the instalment, only while it is not
    // substituted (or substituted by that document already).
    Written markSubstituted(const DocumentRow& picked, const QString& byDocument);
    // Every instalment of the supplier substituted by `byDocument` is free again.
    Written releaseSubstituted(const QString& company, const QString& supplier, const QString& byDocument);

    // D_CON := account on every instalment of the document, whatever its
    // state (a reclassification of its movements).
    Written reclassify(const QString& company, const QString& supplier, const QString& document,
                       const QString& account);
    // Guarded: D_APR := "S" (approved) or "N", only while the instalment is
    // open ("0").
    Written setApproval(const DocumentRow& listed, bool approved);
    // Guarded: the monetary update of an unpaid instalment (D_PAG NULL):
    // interest per day D_JUR2, fine D_MUL2 and the date it applies from D_MUL3.
    Written storeMonetaryUpdate(const DocumentRow& loaded, Money interestPerDay, Money fine, const QDate& fineFrom);

    db::Connection& connection() const { return connection_; }

private:
    // The registry rows a write names, read under their lock before it
    // writes (masterdata/RegistryHold.h): a blank one names nothing.
    void holdNamed(const QString& supplier, const QString& type, const QString& account, const QString& bank) const;
    db::Connection& connection_;
};

}  // namespace vkd::ledger
