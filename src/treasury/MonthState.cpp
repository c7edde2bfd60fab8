/*
 * Answers from a fresh read of the month's row whether postings may enter it; the plain SELECT
 * asks for no lock, so the state may change after the answer.
 */
#include "treasury/MonthState.h"

#include "platform/db/Query.h"

namespace vkd::treasury {

bool isMonthOpen(db::Connection& connection, const QString& company, int year, int month) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C_SIT FROM VKDCOMPE"));
    q.add(QStringLiteral("WHERE C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :MES"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("ANO"), year).bind(QStringLiteral("MES"), month);
    q.open();
    return !q.eof() && q.fieldByName(QStringLiteral("C_SIT")).asString() == QLatin1String("AB");
}

}  // namespace vkd::treasury
