/*
 * Keeps one state per company and month in VKDCOMPE. isMonthOpen reads it under a lock when a
 * transaction is running, while readMonthState reads it without asking for one. A plain write is a
 * single upsert where the dialect offers it, otherwise an update followed, if no row was there, by
 * an insert. A change from one state to another is guarded by the old state, and its row count is
 * the answer, so monthStateChanged has a meaning only once the statement has run.
 */
#include "ledger/MonthState.h"

#include "ledger/InsertIfMissing.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vkd::ledger {

namespace {

const QString kTable = QStringLiteral("VKDCOMPE");
const QString kWhereKey = QStringLiteral("C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :MES");

void bindKey(db::Query& q, const QString& company, int year, int month) {
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), year).bind(QStringLiteral("MES"), month);
}

void setUpdate(db::Query& q, const QString& company, int year, int month, const QString& state) {
    q.add(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = :SIT WHERE ") + kWhereKey);
    q.bind(QStringLiteral("SIT"), state);
    bindKey(q, company, year, month);
}

int updateState(db::Connection& connection, const QString& company, int year, int month, const QString& state) {
    db::Query q(connection);
    setUpdate(q, company, year, month, state);
    return q.execute();
}

// The added test on C_SIT makes this a compare and set: when two users both close an open month,
// "AB" to "FE", the second finds "FE", matches no row and gets a count of 0.
void setChange(db::Query& q, const QString& company, int year, int month, const QString& from, const QString& to) {
    q.add(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = :SIT WHERE ") + kWhereKey + QStringLiteral(" AND C_SIT = :DE"));
    q.bind(QStringLiteral("SIT"), to).bind(QStringLiteral("DE"), from);
    bindKey(q, company, year, month);
}

const QStringList kColumns = {QStringLiteral("C_EMP"), QStringLiteral("C_ANO"), QStringLiteral("C_MES"),
                               QStringLiteral("C_SIT")};
// The key is the first three of kColumns, so these must stay in front, and kColumns must stay
// defined above this line, as both are initialised in order of definition.
const QStringList kKey = kColumns.mid(0, 3);

void bindRow(db::Query& q, const QString& company, int year, int month, const QString& state) {
    q.bind(QStringLiteral("C_EMP"), company)
        .bind(QStringLiteral("C_ANO"), year)
        .bind(QStringLiteral("C_MES"), month)
        .bind(QStringLiteral("C_SIT"), state);
}

// writeMonthState as one statement, where the server has one for it.
bool setUpsert(db::Query& q, const QString& company, int year, int month, const QString& state) {
    const QString sql = q.connection().dialect().upsert(kTable, kColumns, kKey);
    // An empty text means the dialect has no such statement. q is left untouched then, so the
    // caller can still fill it with another, as changeMonthStateThenWrite does with setUpdate.
    if (sql.isEmpty()) return false;
    q.setSql(sql);
    bindRow(q, company, year, month, state);
    return true;
}

// The missing row of writeMonthState.
void insertState(db::Connection& connection, const QString& company, int year, int month, const QString& state) {
    db::Query ins(connection);
    ins.setSql(connection.dialect().insertIfMissing(kTable, kColumns, kKey));
    bindRow(ins, company, year, month, state);
    // Nothing inserted means another user's row got there first; the update then puts this state
    // over the one that row came with.
    if (!runInsertIfMissing(connection, ins, QStringLiteral("VKD_ESTADO_MES")))
        updateState(connection, company, year, month, state);
}

}  // namespace

void selectMonthState(db::Query& q, const QString& company, int year, int month) {
    db::Connection& connection = q.connection();
    // A row lock lasts only as long as its transaction, so it is asked for only inside one;
    // elsewhere a plain read gives the same answer without it.
    if (connection.inTransaction())
        q.setSql(connection.dialect().selectLocked(QStringLiteral("C_SIT"), kTable, kWhereKey));
    else
        q.setSql(QStringLiteral("SELECT C_SIT FROM VKDCOMPE WHERE ") + kWhereKey);
    bindKey(q, company, year, month);
}

bool isMonthOpen(const db::Query& q) {
    return !q.eof() && q.fieldByName(QStringLiteral("C_SIT")).asString() == kMonthOpen;
}

bool isMonthOpen(db::Connection& connection, const QString& company, int year, int month) {
    db::Query q(connection);
    selectMonthState(q, company, year, month);
    q.open();
    return isMonthOpen(q);
}

std::optional<QString> readMonthState(db::Connection& connection, const QString& company, int year, int month) {
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT C_SIT FROM VKDCOMPE WHERE ") + kWhereKey);
    bindKey(q, company, year, month);
    q.open();
    if (q.eof()) return std::nullopt;
    return q.fieldByName(QStringLiteral("C_SIT")).asString();
}

void writeMonthState(db::Connection& connection, const QString& company, int year, int month, const QString& state) {
    db::Query upsert(connection);
    if (setUpsert(upsert, company, year, month, state)) {
        upsert.execute();
        return;
    }
    // Without an upsert the write may take three statements, the update, the insert and a second
    // update when the insert finds a row, and the transaction holds them together.
    db::Transaction tx(connection);
    if (updateState(connection, company, year, month, state) == 0) insertState(connection, company, year, month, state);
    tx.commit();
}

bool changeMonthState(db::Connection& connection, const QString& company, int year, int month, const QString& from,
                      const QString& to) {
    db::Query q(connection);
    setChange(q, company, year, month, from, to);
    return q.execute() == 1;
}

bool setMonthStateChangeThenWrite(db::Query& change, db::Query& write, const QString& company, int year, int month,
                                  const QString& from, const QString& to, int nextYear, int nextMonth,
                                  const QString& state) {
    // The upsert is set first because only it can be declined: on false neither query has been
    // filled, and the caller may use both afresh.
    if (!setUpsert(write, company, nextYear, nextMonth, state)) return false;
    setChange(change, company, year, month, from, to);
    return true;
}

bool monthStateChanged(const db::Query& change) { return change.rowsAffected() == 1; }

bool changeMonthStateThenWrite(db::Connection& connection, const QString& company, int year, int month,
                               const QString& from, const QString& to, int nextYear, int nextMonth,
                               const QString& state) {
    db::Query change(connection), write(connection);
    if (setMonthStateChangeThenWrite(change, write, company, year, month, from, to, nextYear, nextMonth, state)) {
        db::runTogether({{change, false}, {write, false}});
        return monthStateChanged(change);
    }
    setChange(change, company, year, month, from, to);
    setUpdate(write, company, nextYear, nextMonth, state);
    db::runTogether({{change, false}, {write, false}});
    if (!monthStateChanged(change)) return false;
    // A count of 0 means the next month has no row yet. The check on change comes before, so a
    // change that failed inserts nothing, though the update of the next month has already been
    // sent.
    if (write.rowsAffected() == 0) insertState(connection, company, nextYear, nextMonth, state);
    return true;
}

}  // namespace vkd::ledger
