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
// net value is not above zero, when the number belongs to another bank, or
// (ChangedMeanwhile) when it no longer holds what was listed or is no longer
// open and unattached (one row must change).
void attachToBordereau(const ledger::DocumentRow& listed, const QString& number, const QString& bank,
                       db::Connection& connection = db::mainConnection());
// The same for the instalment as it is now.
void attachToBordereau(const ledger::DocumentKey& key, const QString& number, const QString& bank,
                       db::Connection& connection = db::mainConnection());

// Detaches the instalment; refused when it is paid or left the bordereau
// meanwhile.
void detachFromBordereau(const ledger::DocumentKey& key, db::Connection& connection = db::mainConnection());

struct BordereauSettlement {
    // Settled rows: each with its movement posted now or found in the book
    // for that very instalment.
    int settled = 0;
    // One text per instalment left unsettled, saying which and why.
    QStringList skipped;
    // One text per settled instalment whose movement the book held already.
    QStringList notPosted;
    // "N documento(s) quitado(s)...", the skipped ones, then those posted
    // before.
    QString summary() const;
};

// Settles every unpaid instalment of the bordereau in one transaction, each
// through the settlement write on its own bank and account, for its stored
// net value, on its due date or on `commonDate` when valid. An instalment
// paid already, of no positive net value, whose date may not be posted
// (open month, retroactive entry, as the rows are inside the transaction),
// that another user changed meanwhile or whose movement can be neither
// posted nor found is skipped, with the reason and nothing of it written
// (a savepoint per row), and the others are settled; any other failure rolls
// everything back.
//
// Lock order: the instalments in key order, each with its movement row; the
// banks' month rows at the commit.
BordereauSettlement settleBordereau(const QString& company, const QString& number, const QDate& commonDate,
                                    const QString& auditUser, db::Connection& connection = db::mainConnection());

}  // namespace vkd::payables
