/*
 * Works out a bank's statement day by day from the month rows in VKDSALDO and stores the result in
 * VKDEXTRATO_TEMP2. The prepare functions set just text and parameters, so one statement can run
 * alone or in a runTogether batch. A run locks the bank, clears its old work rows, reads the days
 * and inserts them, all inside one transaction of the caller, since the lock ends with it.
 * `registry` keys the bank and the work rows, while `company` keys the month rows.
 */
#include "reports/ExtratoDays.h"

#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/RowsInsert.h"

#include <map>
#include <optional>

namespace vkd::reports::extrato {

namespace {

// No days for a date not given or a start after the end.
bool isRange(const QDate& from, const QDate& to) { return from.isValid() && to.isValid() && from <= to; }

void prepareMonthRows(db::Query& q, const QString& company, const QString& bank, const QDate& from, const QDate& to) {
    q.add(QStringLiteral("SELECT * FROM VKDSALDO WHERE S_EMP = :EMP AND S_BAN = :BAN"));
    // The years by themselves too, so that the key finds the period's rows
    // rather than every month the bank ever had.
    q.add(QStringLiteral("AND S_ANO >= :ANO1 AND S_ANO <= :ANO2"));
    // Year and month become one number so that a period may cross a year: November 2014 to
    // February 2015 is 201411 to 201502, where the months alone would compare 11 with 2.
    q.add(QStringLiteral("AND S_ANO * 100 + S_MES >= :DE AND S_ANO * 100 + S_MES <= :ATE"));
    q.bind(QStringLiteral("EMP"), company)
        .bind(QStringLiteral("BAN"), bank)
        .bind(QStringLiteral("ANO1"), from.year())
        .bind(QStringLiteral("ANO2"), to.year())
        .bind(QStringLiteral("DE"), from.year() * 100 + from.month())
        .bind(QStringLiteral("ATE"), to.year() * 100 + to.month());
}

// Expects `q` opened by the caller and reads it to its end.
std::vector<Day> daysOf(db::Query& q, const QDate& from, const QDate& to) {
    std::vector<Day> days;
    if (!isRange(from, to)) return days;
    std::map<std::pair<int, int>, ledger::MonthRow> rows;
    for (; !q.eof(); q.next()) {
        ledger::MonthRow row = ledger::readMonthRow(q);
        rows.emplace(std::make_pair(row.key.year, row.key.month), std::move(row));
    }
    int seq = 0;
    // Both ends count: 30 January to 2 February gives four days, numbered 1 to 4, from two month
    // rows. Days without a month row are numbered too and keep zero amounts.
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        Day day{d, ++seq, {}, {}, {}, {}};
        const auto it = rows.find({d.year(), d.month()});
        if (it != rows.end()) {
            const ledger::MonthRow& row = it->second;
            const int e = d.day();
            // The opening is the balance at the end of the day before, and the day arrays start at
            // 0. For the 5th that means the end of day 4 and index 4; for the 1st it is day 0,
            // before anything moved in the month.
            day.opening = ledger::balanceAtEndOfDay(row, e - 1);
            day.credits = row.deposits[size_t(e - 1)];
            day.debits = row.withdrawals[size_t(e - 1)];
            day.transfers = row.transfers[size_t(e - 1)];
        }
        days.push_back(day);
    }
    return days;
}

// Setting B_DE to itself changes no data, but it makes the server lock the row, and the count of
// affected rows tells whether the bank exists.
void prepareLock(db::Query& q, const QString& registry, const QString& bank) {
    q.add(QStringLiteral("UPDATE VKDBANCO SET B_DE = B_DE WHERE B_EM = :EMP AND B_CO = :BAN"));
    q.bind(QStringLiteral("EMP"), registry).bind(QStringLiteral("BAN"), bank);
}

void prepareDelete(db::Query& q, const QString& registry, const QString& bank) {
    q.add(QStringLiteral("DELETE FROM VKDEXTRATO_TEMP2 WHERE ET_EMP = :EMP AND ET_BAN = :BAN"));
    q.bind(QStringLiteral("EMP"), registry).bind(QStringLiteral("BAN"), bank);
}

}  // namespace

std::vector<Day> statementDays(db::Connection& connection, const QString& company, const QString& bank,
                               const QDate& from, const QDate& to) {
    if (!isRange(from, to)) return {};
    db::Query q(connection);
    prepareMonthRows(q, company, bank, from, to);
    q.open();
    return daysOf(q, from, to);
}

bool lockBank(db::Connection& connection, const QString& registry, const QString& bank) {
    db::Query q(connection);
    prepareLock(q, registry, bank);
    return q.execute() > 0;
}

void deleteWorkRows(db::Connection& connection, const QString& registry, const QString& bank) {
    db::Query q(connection);
    prepareDelete(q, registry, bank);
    q.execute();
}

bool lockAndClear(db::Connection& connection, const QString& registry, const QString& bank) {
    db::Query lock(connection), clear(connection);
    prepareLock(lock, registry, bank);
    prepareDelete(clear, registry, bank);
    // The delete is sent along with the lock without waiting for its count, so it is not held back
    // when no bank row matched. That is why false obliges the caller to roll back.
    db::runTogether({{lock, false}, {clear, false}});
    return lock.rowsAffected() > 0;
}

std::optional<std::vector<Day>> lockClearAndReadDays(db::Connection& connection, const QString& registry,
                                                     const QString& company, const QString& bank, const QDate& from,
                                                     const QDate& to) {
    // Without a usable range the old work rows are still cleared. An empty vector then means a
    // registered bank with no days, distinct from nullopt for an unknown bank.
    if (!isRange(from, to)) {
        if (!lockAndClear(connection, registry, bank)) return std::nullopt;
        return std::vector<Day>();
    }
    db::Query lock(connection), clear(connection), months(connection);
    prepareLock(lock, registry, bank);
    prepareDelete(clear, registry, bank);
    prepareMonthRows(months, company, bank, from, to);
    db::runTogether({{lock, false}, {clear, false}, {months, true}});
    if (lock.rowsAffected() == 0) return std::nullopt;
    return daysOf(months, from, to);
}

// Adds rows without removing earlier ones, so the bank's work rows are to be cleared first.
void insertWorkRows(db::Connection& connection, const QString& registry, const QString& bank,
                    const std::vector<Day>& days) {
    // The values pushed below follow this order, and a new column needs its value at the same
    // position. The closing balance is stored ready computed: opening 100, credits 50, debits 30
    // and transfers -10 give 110. The last four columns get empty strings.
    static const QStringList columns{QStringLiteral("ET_EMP"), QStringLiteral("ET_BAN"), QStringLiteral("ET_DAT"),
                                     QStringLiteral("ET_SEQ"), QStringLiteral("ET_SIN"), QStringLiteral("ET_CRE"),
                                     QStringLiteral("ET_DEB"), QStringLiteral("ET_TRA"), QStringLiteral("ET_SFI"),
                                     QStringLiteral("ET_CHE"), QStringLiteral("ET_SIT"), QStringLiteral("ET_DOC"),
                                     QStringLiteral("ET_HIS")};
    std::vector<std::vector<db::Value>> rows;
    rows.reserve(days.size());
    for (const Day& day : days)
        rows.push_back({registry, bank, day.date, day.seq, day.opening, day.credits, day.debits, day.transfers,
                        day.closing(), QString(), QString(), QString(), QString()});
    db::insertRows(connection, QStringLiteral("VKDEXTRATO_TEMP2"), columns, rows);
}

}  // namespace vkd::reports::extrato
