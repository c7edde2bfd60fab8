#include "treasury/MonthCarry.h"

#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "ledger/MonthState.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <QStringList>

namespace vkd::treasury {

using namespace vkd::ledger;

namespace {

// Bank codes of the registry company in the order postings lock their month
// rows (MonthKey), so a carry and a posting never wait on each other in turn.
QStringList banksOf(db::Connection& connection, const QString& company) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    QStringList banks;
    for (; !q.eof(); q.next()) banks << q.fieldByName(QStringLiteral("B_CO")).asString();
    std::sort(banks.begin(), banks.end());
    return banks;
}

// Every month row of the company in one month, by bank.
QHash<QString, MonthRow> monthRows(db::Connection& connection, const QString& company, YearMonth m) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT %1 FROM VKDSALDO").arg(monthRowColumns().join(QStringLiteral(", "))));
    q.add(QStringLiteral("WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), m.year).bind(QStringLiteral("MES"), m.month);
    q.open();
    QHash<QString, MonthRow> rows;
    for (; !q.eof(); q.next()) {
        MonthRow row = readMonthRow(q);
        rows.insert(row.key.bank, row);
    }
    return rows;
}

// The banks of the company whose row of the month exists, their rows locked
// now in bank order (the order postings lock them in), so the write that
// follows waits for no one that waits for it.
QSet<QString> lockExistingRows(db::Connection& connection, const QString& company, YearMonth m) {
    db::Query q(connection);
    q.add(connection.dialect().selectLocked(QStringLiteral("S_BAN"), QStringLiteral("VKDSALDO"),
                                            QStringLiteral("S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES ORDER BY S_BAN")));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), m.year).bind(QStringLiteral("MES"), m.month);
    q.open();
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
    q.execute();
}

// Gives every bank its row of `target`: a missing row is created with the
// carried balance; an existing one (or one another user created meanwhile)
// takes it when `overwrite` says so for that bank, all of them in one write.
template <class Carried, class Overwrite>
void carryInto(db::Connection& connection, const CarryRule& rule, YearMonth target, Carried carried,
               Overwrite overwrite) {
    const QSet<QString> existing = lockExistingRows(connection, rule.company, target);
    std::vector<std::pair<QString, Money>> openings;
    for (const QString& bank : banksOf(connection, rule.registry)) {
        const MonthKey key{rule.company, bank, target.year, target.month};
        const Money amount = carried(bank);
        const bool exists = existing.contains(bank) || !insertMonthRowIfMissing(connection, key, amount);
        if (exists && !rule.keepExisting && overwrite(bank)) openings.emplace_back(bank, amount);
    }
    setOpenings(connection, rule.company, target, openings);
}

}  // namespace

YearMonth previousMonth(YearMonth m) { return m.month <= 1 ? YearMonth{m.year - 1, 12} : YearMonth{m.year, m.month - 1}; }

YearMonth nextMonth(YearMonth m) { return m.month >= 12 ? YearMonth{m.year + 1, 1} : YearMonth{m.year, m.month + 1}; }

bool keepsExistingOpenings(const QString& companyName) { return companyName.contains(QLatin1String("TORVAL")); }

void openMonth(db::Connection& connection, const CarryRule& rule, YearMonth month) {
    db::Transaction tx(connection);
    writeMonthState(connection, rule.registry, month.year, month.month, kMonthOpen);
    const QHash<QString, MonthRow> previous = monthRows(connection, rule.company, previousMonth(month));
    carryInto(
        connection, rule, month,
        [&](const QString& bank) { return previous.contains(bank) ? Saldo_Final_Mes(previous[bank]) : Money(); },
        [&](const QString& bank) { return previous.contains(bank); });
    tx.commit();
}

bool closeMonth(db::Connection& connection, const CarryRule& rule, YearMonth month) {
    db::Transaction tx(connection);
    if (!changeMonthState(connection, rule.registry, month.year, month.month, kMonthOpen, kMonthClosed)) return false;
    const YearMonth next = nextMonth(month);
    writeMonthState(connection, rule.registry, next.year, next.month, kMonthOpen);
    const QHash<QString, MonthRow> closed = monthRows(connection, rule.company, month);
    carryInto(
        connection, rule, next,
        [&](const QString& bank) { return closed.contains(bank) ? Saldo_Final_Mes(closed[bank]) : Money(); },
        [](const QString&) { return true; });
    tx.commit();
    return true;
}

}  // namespace vkd::treasury
