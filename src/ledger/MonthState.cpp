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

int updateState(db::Connection& connection, const QString& company, int year, int month, const QString& state) {
    db::Query q(connection);
    q.add(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = :SIT WHERE ") + kWhereKey);
    q.bind(QStringLiteral("SIT"), state);
    bindKey(q, company, year, month);
    return q.execute();
}

}  // namespace

bool isMonthOpen(db::Connection& connection, const QString& company, int year, int month) {
    db::Query q(connection);
    if (connection.inTransaction())
        q.setSql(connection.dialect().selectLocked(QStringLiteral("C_SIT"), kTable, kWhereKey));
    else
        q.setSql(QStringLiteral("SELECT C_SIT FROM VKDCOMPE WHERE ") + kWhereKey);
    bindKey(q, company, year, month);
    q.open();
    return !q.eof() && q.fieldByName(QStringLiteral("C_SIT")).asString() == kMonthOpen;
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
    db::Transaction tx(connection);
    if (updateState(connection, company, year, month, state) == 0) {
        db::Query ins(connection);
        ins.setSql(connection.dialect().insertIfMissing(
            kTable, {QStringLiteral("C_EMP"), QStringLiteral("C_ANO"), QStringLiteral("C_MES"), QStringLiteral("C_SIT")},
            {QStringLiteral("C_EMP"), QStringLiteral("C_ANO"), QStringLiteral("C_MES")}));
        ins.bind(QStringLiteral("C_EMP"), company)
            .bind(QStringLiteral("C_ANO"), year)
            .bind(QStringLiteral("C_MES"), month)
            .bind(QStringLiteral("C_SIT"), state);
        if (!runInsertIfMissing(connection, ins, QStringLiteral("VKD_ESTADO_MES")))
            updateState(connection, company, year, month, state);
    }
    tx.commit();
}

bool changeMonthState(db::Connection& connection, const QString& company, int year, int month, const QString& from,
                      const QString& to) {
    db::Query q(connection);
    q.add(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = :SIT WHERE ") + kWhereKey + QStringLiteral(" AND C_SIT = :DE"));
    q.bind(QStringLiteral("SIT"), to).bind(QStringLiteral("DE"), from);
    bindKey(q, company, year, month);
    return q.execute() == 1;
}

}  // namespace vkd::ledger
