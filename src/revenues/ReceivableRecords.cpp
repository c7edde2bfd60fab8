/*
 * Keeps the integration's records in VKDRECINT and compares them with the movements in VKDCAIXA.
 * recordsOf and recordOf share one SELECT and one reader, so both report a movement in the same
 * way: at its address, moved to another account, or absent. `claim` writes a record under a
 * five-column key, and the two releases delete one only while it still equals what was read. A
 * record passed to a release should therefore come unchanged from a read. Nothing here opens or
 * commits a transaction.
 */
#include "revenues/ReceivableRecords.h"

#include "ledger/InsertIfMissing.h"
#include "ledger/ReceiptRecords.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "revenues/ImportTexts.h"

namespace vkd::revenues::receivables {

namespace {

const QString kTable = QStringLiteral("VKDRECINT");

// The records beside their movements, for a WHERE on the records (R): the
// one at the address, or else how many a reclassification may have moved it
// to, and the first of their accounts.
void selectInBook(db::Query& q) {
    // Compares the record R with candidate movements O; both aliases must match those used in the
    // SELECT below.
    const QString moved = ledger::movedReceiptCondition(QStringLiteral("R"), QStringLiteral("O"));
    q.add(QStringLiteral("SELECT R.RI_EMP, R.RI_NUM, R.RI_PAR, R.RI_ORI, R.RI_DAT, R.RI_BAN, R.RI_CON, R.RI_DOC,"));
    q.add(QStringLiteral("  R.RI_VAL, M.M_VAL,"));
    // The candidates are counted only where the join found no movement, so a movement still at its
    // address is never reported as moved.
    q.add(QStringLiteral("  CASE WHEN M.M_VAL IS NULL THEN (SELECT COUNT(*) FROM VKDCAIXA O WHERE ") + moved +
          QStringLiteral(") ELSE 0 END AS MOVED,"));
    // Where several movements match, MIN settles on one account so that the record still gives a
    // single row; MOVED tells that the choice was not unique.
    q.add(QStringLiteral("  CASE WHEN M.M_VAL IS NULL THEN (SELECT MIN(O.M_CON) FROM VKDCAIXA O WHERE ") + moved +
          QStringLiteral(") END AS MOVED_TO FROM VKDRECINT R"));
    // A left join, because a record whose movement is gone must still come back, with M_VAL null.
    q.add(QStringLiteral("LEFT JOIN VKDCAIXA M ON M.M_EMP = R.RI_EMP AND M.M_DAT = R.RI_DAT AND M.M_BAN = R.RI_BAN"));
    q.add(QStringLiteral("  AND M.M_CON = R.RI_CON AND M.M_DOC = R.RI_DOC AND M.M_PAR = 0"));
}

std::vector<RecordInBook> read(db::Query& q) {
    // Positions in the SELECT of selectInBook. A column added or moved there must be added or
    // moved here too, or the values land in the wrong fields.
    enum { EMP, NUM, PAR, ORI, DAT, BAN, CON, DOC, VAL, BOOKED, MOVED, MOVED_TO };
    q.open();
    std::vector<RecordInBook> records;
    for (; !q.eof(); q.next()) {
        RecordInBook r;
        r.record.company = q.cell(EMP).asString().trimmed();
        r.record.number = q.cell(NUM).asInt();
        r.record.instalment = q.cell(PAR).asInt();
        // Any code other than the voucher's is read as invoices.
        r.record.origin = q.cell(ORI).asString().trimmed() == originCode(Origin::Vouchers) ? Origin::Vouchers
                                                                                          : Origin::Invoices;
        r.record.date = q.cell(DAT).asDate();
        r.record.bank = q.cell(BAN).asString().trimmed();
        r.record.account = q.cell(CON).asString().trimmed();
        r.record.document = q.cell(DOC).asString().trimmed();
        r.record.amount = q.cell(VAL).asMoney();
        r.account = r.record.account;
        // A movement at the address gives its own amount, which may differ from the record's.
        // Without one, a record of 100.00 with candidates on accounts 2001 and 2005 gets 100.00,
        // account 2001 and movedAmongSeveral set. With no candidate either, `booked` stays empty.
        if (const db::Field booked = q.field(BOOKED); !booked.isNull()) {
            r.booked = booked.asMoney();
        } else if (const int moved = q.cell(MOVED).asInt(); moved > 0) {
            r.booked = r.record.amount;
            r.account = q.cell(MOVED_TO).asString().trimmed();
            r.movedAmongSeveral = moved > 1;
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Binds the five key columns under their own names, so each statement that uses it must contain
// all five parameters.
void bindKey(db::Query& q, const Record& r) {
    q.bind(QStringLiteral("RI_EMP"), r.company)
        .bind(QStringLiteral("RI_NUM"), r.number)
        .bind(QStringLiteral("RI_PAR"), r.instalment)
        .bind(QStringLiteral("RI_ORI"), originCode(r.origin))
        .bind(QStringLiteral("RI_DAT"), r.date);
}

}  // namespace

// The same code is written by `claim`, searched for by recordOf and decoded by `read`, so changing
// it would cut stored rows off from all three.
QString originCode(Origin origin) { return origin == Origin::Vouchers ? ledger::kReceiptOfVoucher : ledger::kReceiptOfInvoice; }

QString originName(Origin origin) {
    return origin == Origin::Vouchers ? QStringLiteral("Vales") : QStringLiteral("Notas Fiscais");
}

// Both ends of the number range are included. The statement sets no order, so a caller that needs
// one has to sort.
std::vector<RecordInBook> recordsOf(db::Connection& connection, const QString& company, const QDate& date, int first,
                                    int last) {
    db::Query q(connection);
    selectInBook(q);
    q.add(QStringLiteral("WHERE R.RI_EMP = :EMP AND R.RI_NUM >= :NUM1 AND R.RI_NUM <= :NUM2 AND R.RI_DAT = :DAT"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("NUM1"), first)
        .bind(QStringLiteral("NUM2"), last)
        .bind(QStringLiteral("DAT"), date);
    return read(q);
}

std::optional<RecordInBook> recordOf(db::Connection& connection, const QString& company, Origin origin, int number,
                                     int instalment, const QDate& date) {
    db::Query q(connection);
    selectInBook(q);
    q.add(QStringLiteral("WHERE R.RI_EMP = :RI_EMP AND R.RI_NUM = :RI_NUM AND R.RI_PAR = :RI_PAR"));
    q.add(QStringLiteral("  AND R.RI_ORI = :RI_ORI AND R.RI_DAT = :RI_DAT"));
    // Only the five key fields are bound; the empty bank, account, document and amount play no
    // part in the search.
    bindKey(q, {company, origin, number, instalment, date, {}, {}, {}, {}});
    std::vector<RecordInBook> found = read(q);
    if (found.empty()) return std::nullopt;
    return found.front();
}

bool claim(db::Connection& connection, const Record& r) {
    // The key columns must stay the first five, because `mid(0, 5)` below passes them as the ones
    // that decide whether a record exists. Bank, account, document and amount are outside the key,
    // so a second claim with another amount still finds the first record and returns false.
    static const QStringList columns{QStringLiteral("RI_EMP"), QStringLiteral("RI_NUM"), QStringLiteral("RI_PAR"),
                                     QStringLiteral("RI_ORI"), QStringLiteral("RI_DAT"), QStringLiteral("RI_BAN"),
                                     QStringLiteral("RI_CON"), QStringLiteral("RI_DOC"), QStringLiteral("RI_VAL")};
    db::Query insert(connection);
    insert.setSql(connection.dialect().insertIfMissing(kTable, columns, columns.mid(0, 5)));
    bindKey(insert, r);
    insert.bind(QStringLiteral("RI_BAN"), r.bank)
        .bind(QStringLiteral("RI_CON"), r.account)
        .bind(QStringLiteral("RI_DOC"), r.document)
        .bind(QStringLiteral("RI_VAL"), r.amount);
    return ledger::runInsertIfMissing(connection, insert, QStringLiteral("VKD_RECEBIVEL"));
}

namespace {

// Compares all nine columns, not just the key. If the record read held 100.00 and another user has
// since replaced it with one of 120.00, no row matches and the newer record stays.
bool releaseAsRead(db::Connection& connection, const Record& r, bool onlyWithoutMovement) {
    db::Query del(connection);
    del.add(QStringLiteral("DELETE FROM VKDRECINT WHERE RI_EMP = :RI_EMP AND RI_NUM = :RI_NUM AND RI_PAR = :RI_PAR"));
    del.add(QStringLiteral("  AND RI_ORI = :RI_ORI AND RI_DAT = :RI_DAT AND RI_BAN = :RI_BAN AND RI_CON = :RI_CON"));
    del.add(QStringLiteral("  AND RI_DOC = :RI_DOC AND RI_VAL = :RI_VAL"));
    // The test for the movement is part of the DELETE itself, so no separate read comes between
    // the check and the removal.
    if (onlyWithoutMovement) del.add(QStringLiteral("  AND NOT ") + ledger::receiptHeldCondition(kTable));
    bindKey(del, r);
    del.bind(QStringLiteral("RI_BAN"), r.bank)
        .bind(QStringLiteral("RI_CON"), r.account)
        .bind(QStringLiteral("RI_DOC"), r.document)
        .bind(QStringLiteral("RI_VAL"), r.amount);
    return del.execute() > 0;
}

}  // namespace

bool release(db::Connection& connection, const Record& r) { return releaseAsRead(connection, r, false); }

// For a record whose `booked` came back empty; `release` makes no check of the movement.
bool releaseStale(db::Connection& connection, const Record& r) { return releaseAsRead(connection, r, true); }

}  // namespace vkd::revenues::receivables
