/*
 * Reads month rows of VKDSALDO, creates them, adds to their day columns and works out balances
 * from a row in memory. Reading goes through a table of column positions, built once per result,
 * from which read() fills a MonthRow. Adding does not fetch the row first: one UPDATE adds, tests
 * the money limit and tells by its row count whether it took hold. The balance functions add in
 * 128 bits and pass the total to bounded(). The order of monthRowColumns() and dayColumns() ties
 * names to array slots, so read() and columnValue() depend on it.
 */
#include "ledger/MonthRow.h"

#include "ledger/InsertIfMissing.h"
#include "ledger/LedgerTexts.h"
#include "platform/db/Connection.h"
#include "platform/db/Identifier.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace vkd::ledger {

namespace {

const QString kWhereKey = QStringLiteral("WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES");

void bindKey(db::Query& q, const MonthKey& key) {
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("BAN"), key.bank)
        .bind(QStringLiteral("ANO"), key.year)
        .bind(QStringLiteral("MES"), key.month);
}


}  // namespace

// at_[k] becomes the position in the result of the k-th name of monthRowColumns(). Only positions
// are kept, so a query given to read() must have the same column layout as this one.
MonthRowReader::MonthRowReader(const db::Query& query) {
    const QStringList names = query.fieldNames();
    const QStringList& wanted = monthRowColumns();
    // The columns usually come together in their own order: each search
    // starts where the previous column was found.
    qsizetype from = 0;
    for (size_t k = 0; k < at_.size(); ++k) {
        const QString& name = wanted[qsizetype(k)];
        qsizetype found = -1;
        for (qsizetype i = 0; i < names.size() && found < 0; ++i) {
            // The search wraps: when the previous column was the last of the result, from equals
            // names.size() and the modulo brings it back to 0. With no names at all the loop ends
            // before the modulo, and the throw below follows.
            const qsizetype at = (from + i) % names.size();
            // Servers differ in the case they report for unquoted names (PostgreSQL folds them to
            // lower case), so case is ignored.
            if (names[at].compare(name, Qt::CaseInsensitive) == 0) found = at;
        }
        if (found < 0) throw std::invalid_argument("month row column not selected: " + name.toStdString());
        at_[k] = int(found);
        from = found + 1;
    }
}

MonthRow MonthRowReader::read(const db::Query& q) const {
    MonthRow row;
    row.key.company = q.cell(at_[0]).asString();
    row.key.bank = q.cell(at_[1]).asString();
    row.key.year = q.cell(at_[2]).asInt();
    row.key.month = q.cell(at_[3]).asInt();
    row.status = q.cell(at_[4]).asString();
    row.opening = q.cell(at_[5]).asMoney();
    // The offsets follow from the column order, 6 leading columns and then 31 per family: deposits
    // start at 6, withdrawals at 6 + 31 = 37, transfers at 37 + 31 = 68. The last slot read is 68
    // + 30 = 98, the end of at_.
    for (size_t d = 0; d < 31; ++d) {
        row.deposits[d] = q.cell(at_[6 + d]).asMoney();
        row.withdrawals[d] = q.cell(at_[37 + d]).asMoney();
        row.transfers[d] = q.cell(at_[68 + d]).asMoney();
    }
    return row;
}

// Finding the 99 names in the result costs less than looking each one up
// by name.
MonthRow readMonthRow(const db::Query& q) { return MonthRowReader(q).read(q); }

void prepareMonthRowRead(db::Query& q, const MonthKey& key) {
    q.add(QStringLiteral("SELECT %1 FROM VKDSALDO").arg(monthRowColumns().join(QStringLiteral(", "))));
    q.add(kWhereKey);
    bindKey(q, key);
}

std::optional<MonthRow> loadMonthRow(db::Connection& connection, const MonthKey& key) {
    db::Query q(connection);
    prepareMonthRowRead(q, key);
    q.open();
    if (q.eof()) return std::nullopt;
    return readMonthRow(q);
}

bool insertMonthRowIfMissing(db::Connection& connection, const MonthKey& key, Money opening) {
    db::Query q(connection);
    q.setSql(connection.dialect().insertIfMissing(QStringLiteral("VKDSALDO"), monthRowColumns(),
                                                  {QStringLiteral("S_EMP"), QStringLiteral("S_BAN"),
                                                   QStringLiteral("S_ANO"), QStringLiteral("S_MES")}));
    q.bind(QStringLiteral("S_EMP"), key.company)
        .bind(QStringLiteral("S_BAN"), key.bank)
        .bind(QStringLiteral("S_ANO"), key.year)
        .bind(QStringLiteral("S_MES"), key.month)
        .bind(QStringLiteral("S_STA"), QStringLiteral("0"))
        .bind(QStringLiteral("S_SAL"), opening);
    for (const QString& column : dayColumns()) q.bind(column, Money());
    return runInsertIfMissing(connection, q, QStringLiteral("VKD_LINHA_MES"));
}

bool monthRowExists(db::Connection& connection, const MonthKey& key) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT 1 FROM VKDSALDO"));
    q.add(kWhereKey);
    bindKey(q, key);
    q.open();
    return !q.eof();
}

int addToDayColumn(db::Connection& connection, const MonthKey& key, const QString& column, Money amount) {
    return addToDayColumns(connection, key, {{column, amount}});
}

int addToDayColumns(db::Connection& connection, const MonthKey& key,
                    const std::vector<std::pair<QString, Money>>& additions) {
    // Column names cannot be bound as parameters and go into the SQL text itself, so each has to
    // pass this list first.
    static const db::IdentifierWhitelist allowed(dayColumns());
    db::Query q(connection);
    QStringList sets, within;
    // additions must not be empty, or SET and the last AND would have nothing after them;
    // PostingBatch's apply returns early in that case, and passes sums per column so that none is
    // assigned twice. Entry 1 on column X gives "X = COALESCE(X, 0) + :V1", and the same :V1
    // serves the limit test.
    for (size_t i = 0; i < additions.size(); ++i) {
        const QString col = allowed.require(additions[i].first);
        // A NULL column counts as 0, as every reader of the row counts it.
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + :V%2").arg(col).arg(i);
        // The sum is compared before it is stored: no server's column type
        // decides whether it is kept.
        within << QStringLiteral("ABS(COALESCE(%1, 0) + :V%2) <= :LIMITE").arg(col).arg(i);
        q.bind(QStringLiteral("V%1").arg(i), additions[i].second);
    }
    q.add(QStringLiteral("UPDATE VKDSALDO SET ") + sets.join(QStringLiteral(", ")));
    q.add(kWhereKey);
    q.add(QStringLiteral("AND ") + within.join(QStringLiteral(" AND ")));
    q.bind(QStringLiteral("LIMITE"), db::kMoneyLimit);
    bindKey(q, key);
    return q.execute();
}

namespace {

// 93 terms of 64 bits cannot overflow 128 bits, so only the result is
// checked: whatever the order, a representable sum comes out exact.
Money bounded(__int128 total) {
    if (total > std::numeric_limits<int64_t>::max() || total < std::numeric_limits<int64_t>::min())
        throw std::overflow_error(texts::saldoForaDoLimite.toStdString());
    return Money::fromUnits(int64_t(total));
}

const std::array<Money, 31>& familyOf(const MonthRow& row, ColumnFamily family) {
    switch (family) {
    case ColumnFamily::DEP: return row.deposits;
    case ColumnFamily::SAQ: return row.withdrawals;
    case ColumnFamily::TRA: break;
    }
    return row.transfers;
}

}  // namespace

Money columnValue(const MonthRow& row, const QString& column) {
    if (column == QLatin1String("S_SAL")) return row.opening;
    const int index = dayColumns().indexOf(column);
    if (index < 0) throw std::invalid_argument("not a balance column: " + column.toStdString());
    const ColumnFamily families[] = {ColumnFamily::DEP, ColumnFamily::SAQ, ColumnFamily::TRA};
    // The families stand in this order in dayColumns(), 31 names each: index 40 gives 40 / 31 = 1,
    // the withdrawals, and 40 % 31 = 9, the slot of day 10.
    return familyOf(row, families[index / 31])[size_t(index % 31)];
}

Money daySum(const MonthRow& row, ColumnFamily family, int first, int last) {
    // Days 0 to 40 become 1 to 31. A range wholly outside, such as 35 to 40, becomes 35 to 31, so
    // the loop does not run and the sum is 0.
    first = std::max(first, 1);
    last = std::min(last, 31);
    const std::array<Money, 31>& days = familyOf(row, family);
    __int128 total = 0;
    for (int d = first; d <= last; ++d) total += days[size_t(d - 1)].units();
    return bounded(total);
}

Money balanceAtEndOfDay(const MonthRow& row, int day) {
    day = std::clamp(day, 0, 31);
    __int128 total = row.opening.units();
    // The cast widens the whole expression to 128 bits; in 64 bits a large deposit less a negative
    // withdrawal could overflow before it reached total.
    for (int d = 0; d < day; ++d)
        total += __int128(row.deposits[size_t(d)].units()) - row.withdrawals[size_t(d)].units() +
                 row.transfers[size_t(d)].units();
    return bounded(total);
}

// alias is put before each name as it stands, so it must bring its own dot. Each term carries its
// sign in front, which lets the family sums join straight onto the S_SAL term, and the outer
// parentheses keep the result one operand inside a larger expression.
QString monthEndBalanceSql(const QString& alias) {
    const auto family = [&](ColumnFamily f, const QString& sign) {
        QString sum;
        for (int d = 1; d <= 31; ++d)
            sum += sign + QStringLiteral("COALESCE(%1%2, 0)").arg(alias, dayColumn(f, d));
        return sum;
    };
    return QStringLiteral("(COALESCE(%1S_SAL, 0)").arg(alias) + family(ColumnFamily::DEP, QStringLiteral(" + ")) +
           family(ColumnFamily::SAQ, QStringLiteral(" - ")) + family(ColumnFamily::TRA, QStringLiteral(" + ")) +
           QStringLiteral(")");
}

}  // namespace vkd::ledger

vkd::Money Saldo_Final_Mes(const vkd::ledger::MonthRow& row) { return vkd::ledger::balanceAtEndOfDay(row, 31); }
