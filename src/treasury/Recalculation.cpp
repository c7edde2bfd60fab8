#include "treasury/Recalculation.h"

#include "ledger/DayColumn.h"
#include "masterdata/PseudoAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>

namespace vkd::treasury {

namespace {

void bindMonth(db::Query& q, const ledger::MonthKey& key) {
    const QDate first(key.year, key.month, 1);
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("D1"), first)
        .bind(QStringLiteral("D2"), first.addDays(first.daysInMonth() - 1));
}

// The day's index, 0 to 30, of a date of the month read back.
int dayIndex(const QDate& date, const ledger::MonthKey& key) {
    if (!date.isValid() || date.year() != key.year || date.month() != key.month) return -1;
    return date.day() - 1;
}

}  // namespace

QString recalculatedCompany(const QString& current, const QString& companyName, const QString& listedEntry) {
    return companyName.contains(QLatin1String("QUIB")) ? listedEntry.left(3) : current;
}

DayTotals dayTotals(db::Connection& connection, const ledger::MonthKey& key) {
    DayTotals totals;
    // Movements: type "3" accounts are outflows; the pseudo-accounts of the
    // transfers are counted once, through VKDTRANS.
    db::Query m(connection);
    m.add(QStringLiteral("SELECT M.M_DAT, CASE WHEN C.C_TIPO = '3' THEN 1 ELSE 0 END AS SAIDA, SUM(M.M_VAL) AS TOTAL"));
    m.add(QStringLiteral("FROM VKDCAIXA M JOIN VKDCONTA C ON C.C_EM = '001' AND C.C_CO = M.M_CON"));
    m.add(QStringLiteral("WHERE M.M_EMP = :EMP AND M.M_BAN = :BAN AND M.M_DAT BETWEEN :D1 AND :D2"));
    m.add(QStringLiteral("  AND ((C.C_TIPO = '3' AND M.M_CON <> '999T')"));
    m.add(QStringLiteral("    OR ((C.C_TIPO IS NULL OR C.C_TIPO <> '3') AND M.M_CON <> '000T'))"));
    m.add(QStringLiteral("  AND M.M_CON <> :CHEQUE"));
    m.add(QStringLiteral("GROUP BY M.M_DAT, CASE WHEN C.C_TIPO = '3' THEN 1 ELSE 0 END"));
    bindMonth(m, key);
    m.bind(QStringLiteral("CHEQUE"), masterdata::pseudo_account::kChequeWithoutInstalments);
    m.open();
    for (; !m.eof(); m.next()) {
        const int d = dayIndex(m.fieldByName(QStringLiteral("M_DAT")).asDate(), key);
        if (d < 0) continue;
        auto& family = m.fieldByName(QStringLiteral("SAIDA")).asInt() == 1 ? totals.withdrawals : totals.deposits;
        family[size_t(d)] += m.fieldByName(QStringLiteral("TOTAL")).asMoney();
    }

    // A settling cheque without instalments withdraws under its
    // pseudo-account, whether the chart lists it or not.
    db::Query c(connection);
    c.add(QStringLiteral("SELECT M_DAT, SUM(M_VAL) AS TOTAL FROM VKDCAIXA"));
    c.add(QStringLiteral("WHERE M_EMP = :EMP AND M_BAN = :BAN AND M_DAT BETWEEN :D1 AND :D2 AND M_CON = :CHEQUE"));
    c.add(QStringLiteral("GROUP BY M_DAT"));
    bindMonth(c, key);
    c.bind(QStringLiteral("CHEQUE"), masterdata::pseudo_account::kChequeWithoutInstalments);
    c.open();
    for (; !c.eof(); c.next()) {
        const int d = dayIndex(c.fieldByName(QStringLiteral("M_DAT")).asDate(), key);
        if (d >= 0) totals.withdrawals[size_t(d)] += c.fieldByName(QStringLiteral("TOTAL")).asMoney();
    }

    db::Query t(connection);
    t.add(QStringLiteral("SELECT T_DAT, SUM(CASE WHEN T_BAD = :BAN THEN T_VAL ELSE 0 END) AS ENTRA,"));
    t.add(QStringLiteral("  SUM(CASE WHEN T_BAD = :BAN THEN 0 ELSE T_VAL END) AS SAI"));
    t.add(QStringLiteral("FROM VKDTRANS WHERE T_EMP = :EMP AND (T_BAD = :BAN OR T_BAS = :BAN)"));
    t.add(QStringLiteral("  AND T_DAT BETWEEN :D1 AND :D2"));
    t.add(QStringLiteral("GROUP BY T_DAT"));
    bindMonth(t, key);
    t.open();
    for (; !t.eof(); t.next()) {
        const int d = dayIndex(t.fieldByName(QStringLiteral("T_DAT")).asDate(), key);
        if (d < 0) continue;
        totals.transfers[size_t(d)] +=
            t.fieldByName(QStringLiteral("ENTRA")).asMoney() - t.fieldByName(QStringLiteral("SAI")).asMoney();
    }
    return totals;
}

bool recalculateMonthRow(db::Connection& connection, const ledger::MonthKey& key) {
    db::Transaction tx(connection);
    const auto bindKey = [&key](db::Query& q) {
        q.bind(QStringLiteral("EMP"), key.company)
            .bind(QStringLiteral("BAN"), key.bank)
            .bind(QStringLiteral("ANO"), key.year)
            .bind(QStringLiteral("MES"), key.month);
    };
    const QString where = QStringLiteral("WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES");
    // The row first: a posting into it now waits for this transaction and
    // then adds to the columns written here.
    db::Query lock(connection);
    lock.add(QStringLiteral("UPDATE VKDSALDO SET S_STA = S_STA"));
    lock.add(where);
    bindKey(lock);
    if (lock.execute() == 0) return false;

    const DayTotals totals = dayTotals(connection, key);
    db::Query update(connection);
    QStringList sets;
    const QStringList& columns = ledger::dayColumns();
    for (const QString& column : columns) sets << column + QStringLiteral(" = :") + column;
    update.add(QStringLiteral("UPDATE VKDSALDO SET ") + sets.join(QStringLiteral(", ")));
    update.add(where);
    bindKey(update);
    for (int d = 0; d < 31; ++d) {
        update.bind(columns[d], totals.deposits[size_t(d)]);
        update.bind(columns[31 + d], totals.withdrawals[size_t(d)]);
        update.bind(columns[62 + d], totals.transfers[size_t(d)]);
    }
    update.execute();
    tx.commit();
    return true;
}

}  // namespace vkd::treasury
