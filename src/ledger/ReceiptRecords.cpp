/*
 * Writes the SQL text that ties a VKDRECINT record to its VKDCAIXA movement, and moves the account
 * of records along with their movements. The conditions nest: receiptInBookCondition wraps
 * receiptHeldCondition, which wraps movedReceiptCondition, each handing its own alias down to the
 * inner text. They only build strings, while recordsFollowToAccount reads and writes through the
 * connection it is given.
 */
#include "ledger/ReceiptRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vkd::ledger {

QString movedReceiptCondition(const QString& record, const QString& movement) {
    // The closing NOT EXISTS keeps one movement from standing for two records: a movement that
    // another record already names at its own address is not taken.
    return QStringLiteral("%2.M_EMP = %1.RI_EMP AND %2.M_DAT = %1.RI_DAT AND %2.M_BAN = %1.RI_BAN"
                          " AND %2.M_DOC = %1.RI_DOC AND %2.M_PAR = 0 AND %2.M_CON <> %1.RI_CON"
                          " AND %2.M_VAL = %1.RI_VAL AND NOT EXISTS (SELECT 1 FROM VKDRECINT RCN"
                          " WHERE RCN.RI_EMP = %2.M_EMP AND RCN.RI_DAT = %2.M_DAT AND RCN.RI_BAN = %2.M_BAN"
                          " AND RCN.RI_CON = %2.M_CON AND RCN.RI_DOC = %2.M_DOC)")
        .arg(record, movement);
}

QString receiptHeldCondition(const QString& record) {
    // The movement at the address, of any amount, as always; else one a
    // reclassification moved.
    return QStringLiteral("(EXISTS (SELECT 1 FROM VKDCAIXA RCA WHERE RCA.M_EMP = %1.RI_EMP AND RCA.M_DAT = %1.RI_DAT"
                          " AND RCA.M_BAN = %1.RI_BAN AND RCA.M_CON = %1.RI_CON AND RCA.M_DOC = %1.RI_DOC"
                          " AND RCA.M_PAR = 0) OR EXISTS (SELECT 1 FROM VKDCAIXA RCM WHERE %2))")
        .arg(record, movedReceiptCondition(record, QStringLiteral("RCM")));
}

QString receiptInBookCondition(const QString& company, const QString& number, const QString& instalment,
                               const QString& code) {
    // `code` becomes a quoted literal, while the other three go in bare and are evaluated for each
    // row of the outer statement.
    return QStringLiteral("EXISTS (SELECT 1 FROM VKDRECINT RCR WHERE RCR.RI_EMP = %1 AND RCR.RI_NUM = %2"
                          " AND RCR.RI_PAR = %3 AND RCR.RI_ORI = '%4' AND %5)")
        .arg(company, number, instalment, code, receiptHeldCondition(QStringLiteral("RCR")));
}

// Opens no transaction itself, so the caller's has to cover both these updates and the move of the
// movements.
void recordsFollowToAccount(db::Connection& connection, const QString& company,
                            const std::vector<ReceiptAddress>& moved, const QString& account) {
    if (moved.empty()) return;
    // Movements of the 3rd, 9th and 5th read the records of the 3rd to the 9th; those of days in
    // between are dropped below.
    QDate first = moved.front().date, last = first;
    for (const ReceiptAddress& m : moved) {
        first = std::min(first, m.date);
        last = std::max(last, m.date);
    }
    db::Query q(connection);
    q.add(QStringLiteral("SELECT RI_NUM, RI_PAR, RI_ORI, RI_DAT, RI_BAN, RI_CON, RI_DOC, RI_VAL FROM VKDRECINT"));
    q.add(QStringLiteral("WHERE RI_EMP = :EMP AND RI_DAT >= :D1 AND RI_DAT <= :D2"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("D1"), first).bind(QStringLiteral("D2"), last);
    // Follows the order of the SELECT list; the two change together.
    enum { NUM, PAR, ORI, DAT, BAN, CON, DOC, VAL };
    for (q.open(); !q.eof(); q.next()) {
        const QDate date = q.cell(DAT).asDate();
        const QString bank = q.cell(BAN).asString().trimmed();
        const QString from = q.cell(CON).asString().trimmed();
        const QString document = q.cell(DOC).asString().trimmed();
        const Money amount = q.cell(VAL).asMoney();
        // The amount must match too, so a record of another value at the same address stays. Both
        // sides are trimmed, so padding makes no difference.
        const bool named = std::any_of(moved.begin(), moved.end(), [&](const ReceiptAddress& m) {
            return m.date == date && m.bank.trimmed() == bank && m.account.trimmed() == from &&
                   m.document.trimmed() == document && m.amount == amount;
        });
        if (!named) continue;
        db::Query update(connection);
        update.add(QStringLiteral("UPDATE VKDRECINT SET RI_CON = :NOVA WHERE RI_EMP = :EMP AND RI_NUM = :NUM"));
        update.add(QStringLiteral("AND RI_PAR = :PAR AND RI_ORI = :ORI AND RI_DAT = :DAT AND RI_CON = :CON"));
        update.bind(QStringLiteral("NOVA"), account)
            .bind(QStringLiteral("EMP"), company)
            .bind(QStringLiteral("NUM"), q.cell(NUM).asInt())
            .bind(QStringLiteral("PAR"), q.cell(PAR).asInt())
            .bind(QStringLiteral("ORI"), q.cell(ORI).asString().trimmed())
            .bind(QStringLiteral("DAT"), date)
            .bind(QStringLiteral("CON"), from);
        update.execute();
    }
}

}  // namespace vkd::ledger
