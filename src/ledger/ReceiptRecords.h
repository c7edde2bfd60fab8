#pragma once

#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::db {
class Connection;
}

// The receivables integration's records of what each inclusion posted
// (VKDRECINT, written by revenues/ReceivableRecords): the codes of their
// origins, and how a reader finds an instalment's receipt in the book by its
// record rather than by a movement that carries the same document.
namespace vkd::ledger {

inline const QString kReceiptOfInvoice = QStringLiteral("N");  // PROFATUR
inline const QString kReceiptOfVoucher = QStringLiteral("V");  // PROFATUR_VALE

// The movement `movement` (an alias of VKDCAIXA) that a reclassification of
// an earlier version, which left the records behind, moved off the account
// of record `record` (an alias of VKDRECINT): the same company, date, bank
// and document, M_PAR 0, the recorded amount, on another account, and named
// by no record of its own. Only taken for the receipt while the record's
// own address holds no movement (receiptHeldCondition).
QString movedReceiptCondition(const QString& record, const QString& movement);

// True when the book holds the receipt record `record` (an alias of
// VKDRECINT) stands for: its movement at the recorded address, or, with none
// there, where such a reclassification moved it. The one test of whether a
// record still stands for a receipt, for every reader and writer of them.
QString receiptHeldCondition(const QString& record);

// True when the book holds the receipt an inclusion of any posting date
// recorded for the instalment of `company`, `number` and `instalment`
// (columns of the caller's statement, never input) of the origin `code`
// (one of the two above).
QString receiptInBookCondition(const QString& company, const QString& number, const QString& instalment,
                               const QString& code);

// A movement of the company with M_PAR 0 as a reclassification lists it.
struct ReceiptAddress {
    QDate date;
    QString bank;
    QString account;
    QString document;
    Money amount;
};

// The records that name these movements follow them to `account`, so that
// an instalment whose receipt was moved to another account stays
// integrated where its movement now is (a record whose movement is gone no
// longer stands for a receipt, and its instalment would be posted again).
// One read of the company's records of those days, one update per record
// found; called before the movements move, in the order the receivables
// take their records and movements.
void recordsFollowToAccount(db::Connection& connection, const QString& company,
                            const std::vector<ReceiptAddress>& moved, const QString& account);

}  // namespace vkd::ledger
