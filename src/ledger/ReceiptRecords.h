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

// True when the book holds the movement an inclusion of any posting date
// recorded for the instalment of `company`, `number` and `instalment`
// (columns of the caller's statement, never input) of the origin `code`
// (one of the two above).
inline QString receiptInBookCondition(const QString& company, const QString& number, const QString& instalment,
                                      const QString& code) {
    return QStringLiteral("EXISTS (SELECT 1 FROM VKDRECINT R JOIN VKDCAIXA I ON I.M_EMP = R.RI_EMP"
                          " AND I.M_DAT = R.RI_DAT AND I.M_BAN = R.RI_BAN AND I.M_CON = R.RI_CON"
                          " AND I.M_DOC = R.RI_DOC AND I.M_PAR = 0 WHERE R.RI_EMP = %1 AND R.RI_NUM = %2"
                          " AND R.RI_PAR = %3 AND R.RI_ORI = '%4')")
        .arg(company, number, instalment, code);
}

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
