#include "treasury/Recalculation.h"

#include "ledger/DayColumn.h"
#include "ledger/RevenueRows.h"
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

// One read of the day sums, each with its family: 0 deposits, 1
// withdrawals, 2 transfers.
void selectDayTotals(db::Query& q, const ledger::MonthKey& key) {
    // Movements: type "3" accounts are outflows; the pseudo-accounts of the
    // transfers are counted once, through VKDTRANS. A settling cheque
    // without instalments withdraws under its pseudo-account, whether the
    // chart lists it or not; every other movement counts only on an account
    // of the chart. One scan of the bank's month.
    q.add(QStringLiteral("SELECT DIA, FAMILIA, SUM(VALOR) AS TOTAL FROM (SELECT M.M_DAT AS DIA,"));
    q.add(QStringLiteral("  CASE WHEN M.M_CON = :CHEQUE OR C.C_TIPO = '3' THEN 1 ELSE 0 END AS FAMILIA, M.M_VAL AS VALOR"));
    q.add(QStringLiteral("FROM VKDCAIXA M LEFT JOIN VKDCONTA C ON C.C_EM = '001' AND C.C_CO = M.M_CON"));
    q.add(QStringLiteral("WHERE M.M_EMP = :EMP AND M.M_BAN = :BAN AND M.M_DAT BETWEEN :D1 AND :D2"));
    q.add(QStringLiteral("  AND (M.M_CON = :CHEQUE OR (C.C_CO IS NOT NULL"));
    q.add(QStringLiteral("    AND ((C.C_TIPO = '3' AND M.M_CON <> '999T')"));
    q.add(QStringLiteral("      OR ((C.C_TIPO IS NULL OR C.C_TIPO <> '3') AND M.M_CON <> '000T'))))) X"));
    q.add(QStringLiteral("GROUP BY DIA, FAMILIA"));
    q.add(QStringLiteral("UNION ALL SELECT T_DAT, 2, SUM(CASE WHEN T_BAD = :BAN THEN T_VAL ELSE 0 END)"));
    q.add(QStringLiteral("  - SUM(CASE WHEN T_BAD = :BAN THEN 0 ELSE T_VAL END)"));
    q.add(QStringLiteral("FROM VKDTRANS WHERE T_EMP = :EMP AND (T_BAD = :BAN OR T_BAS = :BAN)"));
    q.add(QStringLiteral("  AND T_DAT BETWEEN :D1 AND :D2"));
    q.add(QStringLiteral("GROUP BY T_DAT"));
    // The ticket-office import's "REC" rows name no bank, yet it put their
    // amounts into the office bank's day columns: its records say where,
    // for those rows still in the book. Read from the company's month of
    // movements, each record found by its whole key: a record looking for
    // its row would scan the day's "REC" rows once per record.
    q.add(QStringLiteral("UNION ALL SELECT R.BD_DAT, CASE WHEN R.BD_COL LIKE 'S_SAQ%' THEN 1 ELSE 0 END, SUM(R.BD_VAL)"));
    q.add(QStringLiteral("FROM VKDCAIXA M JOIN VKDBILDEP R ON R.BD_EMP = M.M_EMP AND R.BD_DAT = M.M_DAT AND R.BD_DOC = M.M_DOC"));
    // The pseudo-bank and the import's instalment written in, not bound: the
    // server then plans for the day's many "REC" rows, not for an average bank.
    q.add(QStringLiteral("WHERE M.M_EMP = :EMP AND M.M_DAT BETWEEN :D1 AND :D2 AND M.M_BAN = '%1' AND M.M_PAR = %2")
              .arg(ledger::kRevenueBank)
              .arg(ledger::kImportInstalment));
    // The records' own month besides: PostgreSQL does not carry the range
    // over the join, and would read every record the company ever had.
    q.add(QStringLiteral("  AND R.BD_SEMP = :EMP AND R.BD_SBAN = :BAN AND R.BD_DAT BETWEEN :D1 AND :D2"));
    q.add(QStringLiteral("GROUP BY R.BD_DAT, R.BD_COL"));
    bindMonth(q, key);
    q.bind(QStringLiteral("CHEQUE"), masterdata::pseudo_account::kChequeWithoutInstalments);
}

DayTotals readDayTotals(db::Query& q, const ledger::MonthKey& key) {
    DayTotals totals;
    std::array<Money, 31>* families[] = {&totals.deposits, &totals.withdrawals, &totals.transfers};
    for (; !q.eof(); q.next()) {
        const int d = dayIndex(q.cell(0).asDate(), key);
        const int family = q.cell(1).asInt();
        if (d < 0 || family < 0 || family > 2) continue;
        (*families[family])[size_t(d)] += q.cell(2).asMoney();
    }
    return totals;
}

}  // namespace

QString recalculatedCompany(const QString& current, const QString& companyName, const QString& listedEntry) {
    return companyName.contains(QLatin1String("QUIB")) ? listedEntry.left(3) : current;
}

DayTotals dayTotals(db::Connection& connection, const ledger::MonthKey& key) {
    db::Query q(connection);
    selectDayTotals(q, key);
    q.open();
    return readDayTotals(q, key);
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
    // then adds to the columns written here. The sums are read after it, in
    // the same exchange with the server; without the row they are not used.
    db::Query lock(connection), sums(connection);
    lock.add(QStringLiteral("UPDATE VKDSALDO SET S_STA = S_STA"));
    lock.add(where);
    bindKey(lock);
    selectDayTotals(sums, key);
    db::runTogether({{lock, false}, {sums, true}});
    if (lock.rowsAffected() == 0) return false;

    const DayTotals totals = readDayTotals(sums, key);
    db::Query update(connection);
    const QStringList& columns = ledger::dayColumns();
    // The 93 assignments written once, not per recalculation.
    static const QString sets = [&columns] {
        QStringList s;
        for (const QString& column : columns) s << column + QStringLiteral(" = :") + column;
        return s.join(QStringLiteral(", "));
    }();
    update.add(QStringLiteral("UPDATE VKDSALDO SET ") + sets);
    update.add(where);
    // In the statement's order, names none bound yet: no search among those
    // bound, here or when the statement takes its values.
    update.reserveValues(size_t(columns.size()) + 4);
    for (int d = 0; d < 31; ++d) update.bindNew(columns[d], totals.deposits[size_t(d)]);
    for (int d = 0; d < 31; ++d) update.bindNew(columns[31 + d], totals.withdrawals[size_t(d)]);
    for (int d = 0; d < 31; ++d) update.bindNew(columns[62 + d], totals.transfers[size_t(d)]);
    bindKey(update);
    // In a transaction of its own the write goes with the commit.
    if (tx.owns()) update.executeLater();
    else update.execute();
    tx.commit();
    return true;
}

}  // namespace vkd::treasury
