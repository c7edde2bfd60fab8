#include "treasury/MonthCarry.h"

#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "ledger/MonthState.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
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

void setOpening(db::Connection& connection, const MonthKey& key, Money opening) {
    db::Query q(connection);
    q.add(QStringLiteral("UPDATE VKDSALDO SET S_SAL = :SAL"));
    q.add(QStringLiteral("WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"));
    q.bind(QStringLiteral("SAL"), opening)
        .bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("ANO"), key.year)
        .bind(QStringLiteral("MES"), key.month);
    q.execute();
}

// Gives every bank its row of `target`: a missing row is created with the
// carried balance; an existing one (or one another user created meanwhile)
// takes it when `overwrite` says so for that bank.
template <class Carried, class Overwrite>
void carryInto(db::Connection& connection, const CarryRule& rule, YearMonth target, Carried carried,
               Overwrite overwrite) {
    const QHash<QString, MonthRow> existing = monthRows(connection, rule.company, target);
    for (const QString& bank : banksOf(connection, rule.registry)) {
        const MonthKey key{rule.company, bank, target.year, target.month};
        const Money amount = carried(bank);
        const bool exists = existing.contains(bank) || !insertMonthRowIfMissing(connection, key, amount);
        if (exists && !rule.keepExisting && overwrite(bank)) setOpening(connection, key, amount);
    }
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
