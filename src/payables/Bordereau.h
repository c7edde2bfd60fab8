#pragma once

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vkd::payables {

// A bordereau is no table of its own: the instalments of a company with
// D_BORDERO "S" and D_CHE its number, each with the bank D_BAN it was
// attached with. One number is one bordereau per company, on one bank, so
// the rows are found by company and number alone.

struct BordereauRow {
    ledger::DocumentRow row;
    QString supplierName;  // F_NO
};

// The rows of the bordereau, in key order (supplier, document, instalment).
std::vector<BordereauRow> bordereauRows(const QString& company, const QString& number,
                                        db::Connection& connection = db::mainConnection());

// The bank the number is used with in the company; nothing for a new number.
std::optional<QString> bordereauBank(const QString& company, const QString& number,
                                     db::Connection& connection = db::mainConnection());

// Attaches the instalment as the candidates listed it under the number and
// bank, in one transaction: refused (WriteRefused) when it is paid, when its
// net value is not above zero, when a bill replaced it, when it carries a
// cheque that is not cancelled, when the number belongs to another bank, or
// (ChangedMeanwhile) when it no longer holds what was listed or is no longer
// open and unattached (one row must change).
void attachToBordereau(const ledger::DocumentRow& listed, const QString& number, const QString& bank,
                       db::Connection& connection = db::mainConnection());
// The same for the instalment as it is now.
void attachToBordereau(const ledger::DocumentKey& key, const QString& number, const QString& bank,
                       db::Connection& connection = db::mainConnection());

// Detaches the instalment as the bordereau grid showed it, in one
// transaction: refused (WriteRefused) when it was shown paid, or
// (ChangedMeanwhile) when it no longer holds what was shown: paid, detached,
// moved to another bordereau or otherwise changed by another user.
void detachFromBordereau(const ledger::DocumentRow& shown, db::Connection& connection = db::mainConnection());
// The same for the instalment as it is now.
void detachFromBordereau(const ledger::DocumentKey& key, db::Connection& connection = db::mainConnection());

struct BordereauSettlement {
    // Settled rows: each with its movement posted now or found in the book
    // for that very instalment.
    int settled = 0;
    // One text per instalment shown and left unsettled, saying which and
    // why; `changed` of them because another user changed, paid, removed or
    // detached it since it was loaded.
    QStringList skipped;
    int changed = 0;
    // One text per instalment attached since the rows were loaded: not
    // settled, as nobody saw it.
    QStringList attachedSince;
    // One text per settled instalment whose movement the book held already.
    QStringList notPosted;
    // "N documento(s) quitado(s)...", the skipped ones, those attached since,
    // then those posted before.
    QString summary() const;
    // Whether the bordereau is no longer what was loaded: shown again.
    bool changedMeanwhile() const { return changed > 0 || !attachedSince.isEmpty(); }
};

// Settles the bordereau's instalments as `shown` holds them (the rows its
// grid loaded, bordereauRows), in one transaction, each through the
// settlement write on its own bank and account, for the net value shown, on
// its due date or on `commonDate` when valid. An instalment paid already, of
// no positive net value, whose date may not be posted (open month,
// retroactive entry, as the rows are inside the transaction), that no longer
// holds what was loaded or whose movement can be neither posted nor found is
// skipped, with the reason and nothing of it written (a savepoint per row),
// and the others are settled; an instalment of the number not among `shown`
// is left as it is and named; any other failure rolls everything back.
//
// Lock order: the instalments in key order, each with its movement row; the
// banks' month rows at the commit.
BordereauSettlement settleBordereau(const QString& company, const QString& number,
                                    const std::vector<BordereauRow>& shown, const QDate& commonDate,
                                    const QString& auditUser, db::Connection& connection = db::mainConnection());

}  // namespace vkd::payables
