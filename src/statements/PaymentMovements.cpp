/*
 * Reads payments from the movement table, either summed per day or as single rows. Both functions
 * write their own column list, let addPaymentConditions add the tables, conditions and bound
 * values, and then add their grouping or order before opening the query.
 */
#include "statements/PaymentMovements.h"

#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "statements/StatementTexts.h"

namespace vkd::statements {

namespace {

// FROM, WHERE and the bound values both statements share.
void addPaymentConditions(vkd::db::Query& q, const PaymentFilter& f, const QDate& first, const QDate& last) {
    // The filter supplies both the condition text and the values for it, so conditions() and
    // bindTo() must come from this same object.
    vkd::reports::RangeFilter accounts({QStringLiteral("M_CON")});
    accounts.codeRange(QStringLiteral("M_CON"), f.accountFrom, f.accountTo);
    // The inner join drops movements whose account is not in the chart.
    q.add(QStringLiteral("FROM VKDCAIXA JOIN VKDCONTA C ON C.C_EM = :CHART AND C.C_CO = M_CON"));
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND C.C_RE = :NORMAL AND C.C_TIPO = :DESPESA"));
    q.add(QStringLiteral("  AND M_CON <> :RECEBEDOR AND M_CON <> :PAGADOR AND M_DAT >= :D1 AND M_DAT <= :D2") +
          accounts.conditions());
    q.bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), f.company)
        .bind(QStringLiteral("NORMAL"), QStringLiteral("0"))
        .bind(QStringLiteral("DESPESA"), kExpenseType)
        .bind(QStringLiteral("RECEBEDOR"), kTransferIn)
        .bind(QStringLiteral("PAGADOR"), kTransferOut)
        .bind(QStringLiteral("D1"), first)
        .bind(QStringLiteral("D2"), last);
    accounts.bindTo(q);
}

}  // namespace

std::map<QDate, vkd::Money> paymentsPerDay(const PaymentFilter& f, const QDate& first, const QDate& last) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT M_DAT, SUM(M_VAL) AS TOTAL"));
    addPaymentConditions(q, f, first, last);
    q.add(QStringLiteral("GROUP BY M_DAT"));
    q.open();
    std::map<QDate, vkd::Money> out;
    for (; !q.eof(); q.next())
        out[q.fieldByName(QStringLiteral("M_DAT")).asDate()] += q.fieldByName(QStringLiteral("TOTAL")).asMoney();
    return out;
}

void openPayments(vkd::db::Query& q, const PaymentFilter& f, const QDate& first, const QDate& last) {
    // The caller's query may still hold an earlier statement, and add() would append to it. The
    // query is left open for the caller to walk.
    q.clear();
    q.add(QStringLiteral("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL"));
    addPaymentConditions(q, f, first, last);
    q.add(QStringLiteral("ORDER BY M_EMP, M_DAT, M_CON, M_DOC"));
    q.open();
}

}  // namespace vkd::statements
