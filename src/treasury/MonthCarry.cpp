#include "treasury/MonthCarry.h"

#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "ledger/MonthState.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>
#include <vector>
#include <QSet>
#include <algorithm>

namespace vkd::treasury {

using namespace vkd::ledger;

namespace {

// A bank of the registry company and the closing balance of its month row
// of the current company, when the row exists.
struct BankClosing {
    QString bank;
    std::optional<Money> closing;
};

// Every bank of the registry company, and every other bank the company has
// a row of that month for, with that row, in one read. The company's
// postings may name a bank only another company registered (the
// availability and the transfers find a bank by its code): its balance is
// carried all the same.
void selectBankClosings(db::Query& q, const CarryRule& rule, YearMonth m) {
    // The closing summed by the server: the row's 99 columns are not fetched.
    static const QString closing = monthEndBalanceSql(QStringLiteral("S."));
    q.add(QStringLiteral("SELECT B.B_CO, S.S_BAN, ") + closing + QStringLiteral(" AS FECHAMENTO"));
    q.add(QStringLiteral("FROM (SELECT B_CO FROM VKDBANCO WHERE B_EM = :REG"));
    q.add(QStringLiteral("  UNION SELECT S_BAN FROM VKDSALDO WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES) B"));
    q.add(QStringLiteral("LEFT JOIN VKDSALDO S ON S.S_EMP = :EMP AND S.S_BAN = B.B_CO AND S.S_ANO = :ANO AND S.S_MES = :MES"));
    q.bind(QStringLiteral("EMP"), rule.company)
        .bind(QStringLiteral("ANO"), m.year)
        .bind(QStringLiteral("MES"), m.month)
        .bind(QStringLiteral("REG"), rule.registry);
}

// The banks read, in the order postings lock their month rows (MonthKey),
// so a carry and a posting never wait on each other in turn.
std::vector<BankClosing> bankClosings(db::Query& q) {
    std::vector<BankClosing> banks;
    for (; !q.eof(); q.next()) {
        BankClosing b{q.cell(0).asString(), std::nullopt};
        if (!q.cell(1).isNull()) b.closing = q.cell(2).asMoney();
        banks.push_back(std::move(b));
    }
    std::sort(banks.begin(), banks.end(), [](const BankClosing& a, const BankClosing& b) { return a.bank < b.bank; });
    return banks;
}

// The company's existing rows of the month, locked in bank order (the order
// postings lock them in), so the write that follows waits for no one that
// waits for it.
void selectLockingRows(db::Query& q, const QString& company, YearMonth m) {
    q.add(q.connection().dialect().selectLocked(QStringLiteral("S_BAN"), QStringLiteral("VKDSALDO"),
                                                QStringLiteral("S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES ORDER BY S_BAN")));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), m.year).bind(QStringLiteral("MES"), m.month);
}

QSet<QString> lockedBanks(db::Query& q) {
    QSet<QString> banks;
    for (; !q.eof(); q.next()) banks.insert(q.fieldByName(QStringLiteral("S_BAN")).asString());
    return banks;
}

// S_SAL of each bank's existing row of the month, in one statement.
void setOpenings(db::Connection& connection, const QString& company, YearMonth m,
                 const std::vector<std::pair<QString, Money>>& openings) {
    if (openings.empty()) return;
    db::Query q(connection);
    QString cases, banks;
    for (size_t i = 0; i < openings.size(); ++i) {
        cases += QStringLiteral(" WHEN :B%1 THEN :V%1").arg(i);
        banks += (i ? QStringLiteral(", :B%1") : QStringLiteral(":B%1")).arg(i);
        q.bind(QStringLiteral("B%1").arg(i), openings[i].first).bind(QStringLiteral("V%1").arg(i), openings[i].second);
    }
    q.add(QStringLiteral("UPDATE VKDSALDO SET S_SAL = CASE S_BAN") + cases + QStringLiteral(" END"));
    q.add(QStringLiteral("WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES AND S_BAN IN (") + banks +
          QStringLiteral(")"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), m.year).bind(QStringLiteral("MES"), m.month);
    // The carry's last write, which nothing reads back: it goes with the
    // transaction's next statement, the commit of a closing or opening.
    q.executeLater();
}

// The reads a carry into `target` starts from: the month before's closings
// and the target's rows locked, in that order, for one exchange with the
// server.
struct CarryReads {
    db::Query closings, locking;
    CarryReads(db::Connection& connection, const CarryRule& rule, YearMonth target)
        : closings(connection), locking(connection) {
        selectBankClosings(closings, rule, previousMonth(target));
        selectLockingRows(locking, rule.company, target);
    }
    void run() { db::runTogether({{closings, true}, {locking, true}}); }
};

// Gives every bank its row of `target` with the balance the closing of the
// month before carries (0 without a row), from `reads` opened: a missing
// row is created with it; an existing one (or one another user created
// meanwhile) takes it, unless the rule keeps existing openings or
// `overwriteWithoutRow` is false and the month before has no row; all of
// them in one write.
void carryFrom(CarryReads& reads, const CarryRule& rule, YearMonth target, bool overwriteWithoutRow) {
    db::Connection& connection = reads.closings.connection();
    const std::vector<BankClosing> banks = bankClosings(reads.closings);
    const QSet<QString> existing = lockedBanks(reads.locking);
    std::vector<std::pair<QString, Money>> openings;
    for (const BankClosing& b : banks) {
        const MonthKey key{rule.company, b.bank, target.year, target.month};
        const Money amount = b.closing.value_or(Money());
        const bool exists = existing.contains(b.bank) || !insertMonthRowIfMissing(connection, key, amount);
        if (exists && !rule.keepExisting && (b.closing || overwriteWithoutRow)) openings.emplace_back(b.bank, amount);
    }
    setOpenings(connection, rule.company, target, openings);
}

void carryInto(db::Connection& connection, const CarryRule& rule, YearMonth target, bool overwriteWithoutRow) {
    CarryReads reads(connection, rule, target);
    reads.run();
    carryFrom(reads, rule, target, overwriteWithoutRow);
}

}  // namespace

YearMonth previousMonth(YearMonth m) { return m.month <= 1 ? YearMonth{m.year - 1, 12} : YearMonth{m.year, m.month - 1}; }

YearMonth nextMonth(YearMonth m) { return m.month >= 12 ? YearMonth{m.year + 1, 1} : YearMonth{m.year, m.month + 1}; }

bool keepsExistingOpenings(const QString& companyName) { return companyName.contains(QLatin1String("TORVAL")); }

void openMonth(db::Connection& connection, const CarryRule& rule, YearMonth month) {
    db::Transaction tx(connection);
    writeMonthState(connection, rule.registry, month.year, month.month, kMonthOpen);
    carryInto(connection, rule, month, false);
    tx.commit();
}

bool closeMonth(db::Connection& connection, const CarryRule& rule, YearMonth month) {
    db::Transaction tx(connection);
    const YearMonth next = nextMonth(month);
    CarryReads reads(connection, rule, next);
    db::Query change(connection), open(connection);
    if (tx.owns() && setMonthStateChangeThenWrite(change, open, rule.registry, month.year, month.month, kMonthOpen,
                                                  kMonthClosed, next.year, next.month, kMonthOpen)) {
        // The states written and the carry read in one exchange, the month
        // rows still locked after the state rows; a refusal rolls back the
        // next month's opening with the rest.
        db::runTogether({{change, false}, {open, false}, {reads.closings, true}, {reads.locking, true}});
        if (!monthStateChanged(change)) return false;
    } else if (tx.owns()) {
        if (!changeMonthStateThenWrite(connection, rule.registry, month.year, month.month, kMonthOpen, kMonthClosed,
                                       next.year, next.month, kMonthOpen))
            return false;
        reads.run();
    } else {
        // Joined, a refusal must leave the caller's transaction as it was.
        if (!changeMonthState(connection, rule.registry, month.year, month.month, kMonthOpen, kMonthClosed)) return false;
        writeMonthState(connection, rule.registry, next.year, next.month, kMonthOpen);
        reads.run();
    }
    carryFrom(reads, rule, next, true);
    tx.commit();
    return true;
}

}  // namespace vkd::treasury
