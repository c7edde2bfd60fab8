/*
 * Reads, posts and deletes the VKDCAIXA rows of kRevenueBank and tells which chart accounts count
 * as revenue. The writers take a PostingService and work on its connection, calling checkDate
 * inside the transaction before they touch a row. typedRevenueRows produces the list that
 * deleteListedRevenueRows later takes back, with the amounts serving as proof that a row is
 * unchanged. M_PAR is what separates the import's rows from the others throughout.
 */
#include "ledger/RevenueRows.h"

#include "ledger/AccountType.h"
#include "ledger/KeyClash.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingTransaction.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <tuple>

namespace vkd::ledger {

// States in code what revenueAccountCondition states in SQL, so a change to one belongs in the
// other. Blanks around the flags are ignored, but an empty flag does not pass.
bool isRevenueAccount(const QString& sn, const QString& re, const QString& tipo) {
    return sn.trimmed() == QLatin1String("1") && re.trimmed() == QLatin1String("0") && !isExpenseType(tipo);
}

// The terms have no parentheses around them, so a caller that joins them to others with OR must
// add its own.
QString revenueAccountCondition() { return QStringLiteral("C_SN = '1' AND C_RE = '0' AND ") + revenueTypeCondition(); }

std::optional<QString> revenueAccountName(db::Connection& connection, const QString& account) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C_DE, C_SN, C_RE, C_TIPO FROM VKDCONTA WHERE C_EM = '001' AND C_CO = :CON"));
    q.bind(QStringLiteral("CON"), account);
    q.open();
    // The end of the result is tested first, so no field is read without a row. An unknown account
    // and a known one that is not revenue give the same empty answer.
    if (q.eof() || !isRevenueAccount(q.fieldByName(QStringLiteral("C_SN")).asString(),
                                     q.fieldByName(QStringLiteral("C_RE")).asString(),
                                     q.fieldByName(QStringLiteral("C_TIPO")).asString()))
        return std::nullopt;
    return q.fieldByName(QStringLiteral("C_DE")).asString();
}

Movement revenueMovement(const QString& company, const QDate& date, const QString& account, const QString& document,
                         Money amount) {
    Movement m;
    m.company = company;
    m.date = date;
    m.bank = kRevenueBank;
    m.account = account;
    m.document = document;
    m.amount = amount;
    m.supplier = QStringLiteral("      ");
    return m;
}

bool revenueRowExists(db::Connection& connection, const QString& company, const QDate& date, const QString& account,
                      const QString& document) {
    // An import row at the key is not counted, so this can say false where findRevenueRow still
    // returns that row. COUNT without GROUP BY gives exactly one row even when nothing matches,
    // which is why eof is not tested.
    db::Query q(connection);
    q.add(QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
    q.add(QStringLiteral("  AND M_CON = :CON AND M_DOC = :DOC AND M_PAR <> :IMP"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DAT"), date)
        .bind(QStringLiteral("BAN"), kRevenueBank)
        .bind(QStringLiteral("CON"), account)
        .bind(QStringLiteral("DOC"), document)
        .bind(QStringLiteral("IMP"), kImportInstalment);
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt() > 0;
}

std::optional<RevenueRow> findRevenueRow(db::Connection& connection, const QString& company, const QDate& date,
                                         const QString& account, const QString& document) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_VAL, M_PAR FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
    q.add(QStringLiteral("  AND M_CON = :CON AND M_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DAT"), date)
        .bind(QStringLiteral("BAN"), kRevenueBank)
        .bind(QStringLiteral("CON"), account)
        .bind(QStringLiteral("DOC"), document);
    q.open();
    // The query has no ORDER BY, so the loop must give the same preference in either order. With
    // an import row of 50 read first and a typed one of 80 second, the 50 is kept and then
    // replaced by the 80; with the typed row first, the break ends the search at once.
    std::optional<RevenueRow> found;
    for (; !q.eof(); q.next()) {
        const bool imported = q.fieldByName(QStringLiteral("M_PAR")).asInt() == kImportInstalment;
        if (found && imported) continue;
        found = RevenueRow{q.fieldByName(QStringLiteral("M_VAL")).asMoney(), imported,
                           q.fieldByName(QStringLiteral("M_PAR")).asInt()};
        if (!imported) break;
    }
    return found;
}

void postRevenueRows(PostingService& posting, const QString& company, const QDate& date,
                     const std::vector<RevenueEntry>& entries,
                     const std::function<std::optional<QString>(const RevenueEntry&)>& refusal) {
    // Asks again at each call, in the order of the entries, and stops at the first reason. It
    // holds references to the arguments, so it is good only while this call runs.
    const auto firstRefusal = [&]() -> std::optional<QString> {
        for (const RevenueEntry& e : entries)
            if (auto why = refusal(e)) return why;
        return std::nullopt;
    };
    // Another user's row at an entry's key, still uncommitted when the
    // refusal looked, is told as the refusal tells it once it is committed.
    tellingKeyClash(
        posting.connection(),
        [&] {
            db::Transaction tx(posting.connection());
            posting.checkDate(date);
            // Every entry is asked before the first is posted, so `refusal` judges the book
            // without the rows this call adds.
            if (const auto why = firstRefusal()) throw PostingRefused(*why);
            for (const RevenueEntry& e : entries)
                posting.Lanca_Movimento_Bancario(revenueMovement(company, date, e.account, e.document, e.amount));
            tx.commit();
        },
        firstRefusal);
}

std::vector<ListedRevenue> typedRevenueRows(db::Connection& connection, const QString& company, const QDate& date) {
    // The key parts go into the list as read, because deleteListedRevenueRows puts them back into
    // a WHERE clause.
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_CON, M_DOC, M_PAR, M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT"));
    q.add(QStringLiteral("  AND M_BAN = :BAN AND M_PAR <> :IMP ORDER BY M_CON, M_DOC, M_PAR"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("DAT"), date)
        .bind(QStringLiteral("BAN"), kRevenueBank)
        .bind(QStringLiteral("IMP"), kImportInstalment);
    q.open();
    std::vector<ListedRevenue> rows;
    for (; !q.eof(); q.next())
        rows.push_back({q.fieldByName(QStringLiteral("M_CON")).asString(), q.fieldByName(QStringLiteral("M_DOC")).asString(),
                        q.fieldByName(QStringLiteral("M_PAR")).asInt(), q.fieldByName(QStringLiteral("M_VAL")).asMoney()});
    return rows;
}

int deleteListedRevenueRows(PostingService& posting, const QString& company, const QDate& date,
                            const std::vector<ListedRevenue>& listed) {
    // In key order, as every writer of the book locks its rows.
    std::vector<ListedRevenue> rows = listed;
    // Company, date and bank are the same for all the rows, so these three parts settle the key
    // order: account 101 document 2, then 101 document 3, then 102 document 1.
    std::sort(rows.begin(), rows.end(), [](const ListedRevenue& a, const ListedRevenue& b) {
        return std::tie(a.account, a.document, a.instalment) < std::tie(b.account, b.document, b.instalment);
    });
    int deleted = 0;
    inPostingTransaction(posting.connection(), [&](const db::Transaction&) {
        // The month state first, as every posting locks it.
        posting.checkDate(date);
        for (const ListedRevenue& row : rows) {
            // A list may hold import rows; they are passed over without an error.
            if (row.imported()) continue;
            db::Query q(posting.connection());
            q.add(QStringLiteral("DELETE FROM VKDCAIXA WHERE ") + kMovementKeyTerms);
            // The listed amount is part of the condition: a row listed at 100.00 that now holds
            // 120.00 matches nothing, and the loop goes on to the next one.
            q.add(QStringLiteral("  AND ") + db::asLoaded(q, QStringLiteral("M_VAL"), row.amount, QStringLiteral("VAL")));
            bindMovementKey(q, {company, date, kRevenueBank, row.account, row.document, row.instalment});
            deleted += q.execute();
        }
    });
    return deleted;
}

// Works on what the book holds at that moment, not on a list, so rows added since the user last
// looked go too, whatever their amount.
int deleteRevenueRows(PostingService& posting, const QString& company, const QDate& date) {
    int deleted = 0;
    inPostingTransaction(posting.connection(), [&](const db::Transaction&) {
        // The month state first, as every posting locks it.
        posting.checkDate(date);
        db::Query q(posting.connection());
        q.add(QStringLiteral("DELETE FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
        q.add(QStringLiteral("  AND M_PAR <> :IMP"));
        q.bind(QStringLiteral("EMP"), company)
            .bind(QStringLiteral("DAT"), date)
            .bind(QStringLiteral("BAN"), kRevenueBank)
            .bind(QStringLiteral("IMP"), kImportInstalment);
        // Assigned rather than added, so when the transaction is run again the count of the
        // rolled-back run is replaced.
        deleted = q.execute();
    });
    return deleted;
}

}  // namespace vkd::ledger
