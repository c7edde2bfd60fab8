/*
 * Decides whether a date lies too far behind a company's last posting, and moves that posting
 * date. The rule itself is a pure comparison; the overloads around it only supply its three values
 * from the parameter row.
 */
#include "ledger/Competence.h"

#include "platform/db/Query.h"

namespace vkd::ledger {

bool refusesAsRetroactive(const RetroactiveRule& rule, const QDate& date) {
    if (rule.acceptsRetroactive.trimmed() != QLatin1String("0") || !rule.competence.isValid()) return false;
    // With a tolerance of 5 days and a competence of 10 March, 5 March gives 10 March and passes,
    // while 4 March gives 9 March and is refused.
    return rule.competence > date.addDays(rule.toleranceDays);
}

void selectRetroactiveRule(db::Query& q, const QString& company) {
    q.add(QStringLiteral("SELECT G_ALR, G_TOL, G_COM FROM CTBPARA2 WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), company);
}

bool isRetroactiveRefused(db::Connection& connection, const QString& company, const QDate& date,
                          const std::optional<QDate>& held) {
    db::Query q(connection);
    selectRetroactiveRule(q, company);
    q.open();
    return isRetroactiveRefused(q, date, held);
}

bool isRetroactiveRefused(const db::Query& q, const QDate& date, const std::optional<QDate>& held) {
    if (q.eof()) return false;
    const RetroactiveRule rule{q.fieldByName(QStringLiteral("G_ALR")).asString(),
                               q.fieldByName(QStringLiteral("G_TOL")).asInt(),
                               held ? *held : q.fieldByName(QStringLiteral("G_COM")).asDate()};
    return refusesAsRetroactive(rule, date);
}

void writeCompetence(db::Connection& connection, const QString& company, const QDate& date) {
    db::Query q(connection);
    q.add(QStringLiteral("UPDATE CTBPARA2 SET G_COM = :DAT"));
    // The NULL test is needed because in SQL a comparison with NULL is not true, so a first date
    // would otherwise not be written.
    q.add(QStringLiteral("WHERE C_COD = :COD AND (G_COM IS NULL OR G_COM <> :DAT)"));
    q.bind(QStringLiteral("DAT"), date).bind(QStringLiteral("COD"), company);
    q.executeLater();
}

}  // namespace vkd::ledger
