/*
 * Reads what the revenue register prints: the stored summary rows of MAPAS_TEMP over a span of
 * days, and the company's own data from CTBEMPR2. Each function runs one bound query on the
 * caller's connection and writes nothing, so a day shows here only once its rows have been stored.
 * Summary rows leave as report rows keyed by column name, while the company's data leaves as plain
 * strings.
 */
#include "revenues/SummaryRows.h"

#include "platform/db/Query.h"

namespace vkd::revenues {

using report::Row;

std::vector<Row> summaryRows(db::Connection& connection, const QString& company, const QDate& first,
                             const QDate& last) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT TT_EMP, TT_DAT, TT_SEQ, TT_TIP, TT_SER, TT_INI, TT_FIM, TT_VLR, TT_CTA, TT_CFOP,"));
    q.add(QStringLiteral("  TT_BASE, TT_ALIQ, TT_ICMS, TT_ISEN, TT_OUTR FROM MAPAS_TEMP"));
    q.add(QStringLiteral("WHERE TT_EMP = :EMP AND TT_DAT >= :DAT1 AND TT_DAT <= :DAT2"));
    q.add(QStringLiteral("ORDER BY TT_EMP, TT_DAT, TT_SEQ"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT1"), first).bind(QStringLiteral("DAT2"), last);
    q.open();
    // These lists decide how each column is read, as text, integer or money. A column added to the
    // SELECT reaches the report only if it is also named in one of them; TT_DAT stands apart as
    // the only date.
    static const QStringList texts{"TT_EMP", "TT_TIP", "TT_SER", "TT_CTA", "TT_CFOP"};
    static const QStringList integers{"TT_SEQ", "TT_INI", "TT_FIM"};
    static const QStringList amounts{"TT_VLR", "TT_BASE", "TT_ALIQ", "TT_ICMS", "TT_ISEN", "TT_OUTR"};
    std::vector<Row> rows;
    for (; !q.eof(); q.next()) {
        Row r;
        for (const QString& c : texts) r.insert(c, q.fieldByName(c).asString());
        for (const QString& c : integers) r.insert(c, q.fieldByName(c).asInt64());
        // The rate in TT_ALIQ travels as money like the amounts, so a stored 18 arrives as a Money
        // of 18 and not as an integer.
        for (const QString& c : amounts) r.insert(c, report::moneyValue(q.fieldByName(c).asMoney()));
        r.insert(QStringLiteral("TT_DAT"), q.fieldByName(QStringLiteral("TT_DAT")).asDate());
        rows.push_back(std::move(r));
    }
    return rows;
}

CompanyData companyData(db::Connection& connection, const QString& company) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT E_NO2, E_LOG, E_REG, E_FUN, E_CGC, E_CID, E_NOC, E_CRC, E_RNO, E_RCI"));
    q.add(QStringLiteral("FROM CTBEMPR2 WHERE E_CO = :EMP"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    auto text = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asString(); };
    // The values fill CompanyData by position, so their order must follow the struct's fields:
    // E_FUN lands in registeredOn and E_RCI in responsibleCpf. All are strings, so the compiler
    // would not notice two that were swapped.
    return {text("E_NO2"), text("E_LOG"), text("E_REG"), text("E_FUN"), text("E_CGC"),
            text("E_CID"), text("E_NOC"), text("E_CRC"), text("E_RNO"), text("E_RCI")};
}

QString bookCnpj(db::Connection& connection, const QString& company) {
    db::Query q(connection);
    // The inner join drops a company that has no row in CTBPARA2, even though its E_CGC is there;
    // companyData reads the same column without that condition.
    q.add(QStringLiteral("SELECT E_CGC FROM CTBEMPR2 JOIN CTBPARA2 ON C_COD = E_CO WHERE E_CO = :EMP"));
    q.bind(QStringLiteral("EMP"), company);
    q.open();
    return q.fieldByName(QStringLiteral("E_CGC")).asString();
}

}  // namespace vkd::revenues
