#include "ledger/ReceiptRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace vkd::ledger {

void recordsFollowToAccount(db::Connection& connection, const QString& company,
                            const std::vector<ReceiptAddress>& moved, const QString& account) {
    if (moved.empty()) return;
    QDate first = moved.front().date, last = first;
    for (const ReceiptAddress& m : moved) {
        first = std::min(first, m.date);
        last = std::max(last, m.date);
    }
    db::Query q(connection);
    q.add(QStringLiteral("SELECT RI_NUM, RI_PAR, RI_ORI, RI_DAT, RI_BAN, RI_CON, RI_DOC, RI_VAL FROM VKDRECINT"));
    q.add(QStringLiteral("WHERE RI_EMP = :EMP AND RI_DAT >= :D1 AND RI_DAT <= :D2"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("D1"), first).bind(QStringLiteral("D2"), last);
    enum { NUM, PAR, ORI, DAT, BAN, CON, DOC, VAL };
    for (q.open(); !q.eof(); q.next()) {
        const QDate date = q.cell(DAT).asDate();
        const QString bank = q.cell(BAN).asString().trimmed();
        const QString from = q.cell(CON).asString().trimmed();
        const QString document = q.cell(DOC).asString().trimmed();
        const Money amount = q.cell(VAL).asMoney();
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
