#pragma once

#include "ledger/DayColumn.h"
#include "platform/core/Money.h"

#include <QString>
#include <array>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vkd::db {
class Connection;
class Query;
}  // namespace vkd::db

namespace vkd::ledger {

// The key of one month row of VKDSALDO.
struct MonthKey {
    QString company;  // S_EMP
    QString bank;     // S_BAN
    int year = 0;     // S_ANO
    int month = 0;    // S_MES

    friend bool operator==(const MonthKey&, const MonthKey&) = default;
    // The order in which a transaction locks month rows.
    friend bool operator<(const MonthKey& a, const MonthKey& b) {
        return std::tie(a.company, a.bank, a.year, a.month) < std::tie(b.company, b.bank, b.year, b.month);
    }
};

// One month row: the opening balance and the three families of day columns.
struct MonthRow {
    MonthKey key;
    QString status;  // S_STA
    Money opening;   // S_SAL
    std::array<Money, 31> deposits{};
    std::array<Money, 31> withdrawals{};
    std::array<Money, 31> transfers{};
};

// The current row of a query that selected the 99 columns (SELECT *).
MonthRow readMonthRow(const db::Query& query);

// readMonthRow for every row of one result: the 99 columns are found by
// name once, not on each row. The result may hold other columns too.
class MonthRowReader {
public:
    explicit MonthRowReader(const db::Query& query);
    MonthRow read(const db::Query& query) const;

private:
    std::array<int, 99> at_{};
};
// The stored row of `key`, or nothing.
std::optional<MonthRow> loadMonthRow(db::Connection& connection, const MonthKey& key);
// The read loadMonthRow runs, for a caller that sends it with other
// statements (db::runTogether); its row, when there is one, by readMonthRow.
void prepareMonthRowRead(db::Query& q, const MonthKey& key);

// Inserts the row of `key` with S_STA "0", S_SAL `opening` and the 93 day
// columns 0, unless it exists. Two users creating the same row at once both
// succeed: the insert does nothing when the key exists, and a duplicate-key
// failure (a server whose insert-if-missing can still race) is taken as
// "exists" behind a savepoint, so the caller's transaction goes on. True when
// this call inserted the row.
bool insertMonthRowIfMissing(db::Connection& connection, const MonthKey& key, Money opening = {});

// Whether the row of `key` is stored.
bool monthRowExists(db::Connection& connection, const MonthKey& key);

// col = col + amount in the row of `key`, in one statement; `column` is one of
// dayColumns(). The rows changed: 0 when the month row is missing, and also
// when the sum would lie beyond the money limit (db::kMoneyLimit), which the
// statement then leaves as it was on every server (PostgreSQL would refuse it
// in its own words, SQLite would store it and refuse it at the next read).
int addToDayColumn(db::Connection& connection, const MonthKey& key, const QString& column, Money amount);
// The same for several columns of the row at once, in one statement (one
// column: addToDayColumn's); none is changed when one would pass the limit.
int addToDayColumns(db::Connection& connection, const MonthKey& key,
                    const std::vector<std::pair<QString, Money>>& additions);

// What the reports read of a month row, by column name rather than by the
// column's position in the table. Sums are exact; a result beyond the range
// of Money is refused (std::overflow_error), never wrapped.
//
// "S_SAL" or one of dayColumns(); std::invalid_argument for any other name.
Money columnValue(const MonthRow& row, const QString& column);
// The family's columns of days first..last, both within 1..31 (clamped);
// 0 when first is after last.
Money daySum(const MonthRow& row, ColumnFamily family, int first, int last);
// S_SAL plus the deposits, minus the withdrawals, plus the transfers of days
// 1..day (0: the opening balance; 31: the month's end, Saldo_Final_Mes).
Money balanceAtEndOfDay(const MonthRow& row, int day);
// balanceAtEndOfDay(row, 31) as an SQL expression over the columns of
// `alias` ("S."), a NULL column counted as 0, as the row's read counts it:
// a closing carried without fetching the row's 99 columns. The servers sum
// exactly (SQLite's amounts are whole units); a sum beyond the range of Money
// arrives as a value Cell::asMoney refuses.
QString monthEndBalanceSql(const QString& alias);

}  // namespace vkd::ledger

// The closing balance of a month row: S_SAL plus the 31 deposits, minus the 31
// withdrawals, plus the 31 net transfers, exact in 1/10,000. A sum beyond the
// range of Money is refused (std::overflow_error), never wrapped.
vkd::Money Saldo_Final_Mes(const vkd::ledger::MonthRow& row);
