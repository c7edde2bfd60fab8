/*
 * Adds up the revenue of each bus line of a company over a range of days. lineRevenues reads the
 * lines first, then the receipts and, if asked, the controls as sums keyed by line code, and joins
 * them in memory. The sums are matched by the exact code, so the three statements must return it
 * in the same form.
 */
#include "revenues/LineRevenue.h"

#include "platform/db/Query.h"

#include <QHash>

namespace vkd::revenues {

namespace {

using Sums = QHash<QString, Money>;

// Returns the cash sums and adds the voucher sums to `voucher`, so one pass over the rows serves
// both. The caller passes `voucher` in empty.
Sums revenueOfKind(db::Connection& connection, const LineRevenueQuery& query, QHash<QString, Money>& voucher) {
    Sums cash;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT R_LIN, R_TIP, SUM(R_VLR) AS TOTAL FROM RECRECEI"));
    q.add(QStringLiteral("WHERE R_EMP = :EMP AND R_DAF >= :D1 AND R_DAF <= :D2 AND R_TIP IN (0, 1, 2)"));
    q.add(QStringLiteral("GROUP BY R_LIN, R_TIP"));
    q.bind(QStringLiteral("EMP"), query.company).bind(QStringLiteral("D1"), query.first).bind(QStringLiteral("D2"), query.last);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString line = q.fieldByName(QStringLiteral("R_LIN")).asString();
        const Money total = q.fieldByName(QStringLiteral("TOTAL")).asMoney();
        switch (q.fieldByName(QStringLiteral("R_TIP")).asInt()) {
        // A line can have a row for kind 0 and another for kind 1, in either order, so both add to
        // the running sum: 500 and 80 give 420.
        case 0: cash[line] += total; break;
        case 1: cash[line] -= total; break;
        // The WHERE lets through 0, 1 and 2 only, so this branch is kind 2.
        default: voucher[line] += total; break;
        }
    }
    return cash;
}

// The grouping gives one row per line, so a plain assignment is enough.
Sums controls(db::Connection& connection, const LineRevenueQuery& query) {
    Sums out;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C_LIN, SUM(C_VAL) AS TOTAL FROM CONTROLE"));
    q.add(QStringLiteral("WHERE C_EMP = :EMP AND C_DAT >= :D1 AND C_DAT <= :D2 GROUP BY C_LIN"));
    q.bind(QStringLiteral("EMP"), query.company).bind(QStringLiteral("D1"), query.first).bind(QStringLiteral("D2"), query.last);
    q.open();
    for (; !q.eof(); q.next())
        out[q.fieldByName(QStringLiteral("C_LIN")).asString()] = q.fieldByName(QStringLiteral("TOTAL")).asMoney();
    return out;
}

}  // namespace

std::vector<LineRevenue> lineRevenues(db::Connection& connection, const LineRevenueQuery& query) {
    std::vector<LineRevenue> lines;
    {
        db::Query q(connection);
        q.add(QStringLiteral("SELECT L_COD, L_OFI, L_ORG FROM RECLINHA"));
        if (query.sectionedOnly) q.add(QStringLiteral("JOIN RECSECAO ON S_COD = L_SE1"));
        q.add(QStringLiteral("WHERE L_EMP = :EMP AND L_LIS = 0 ORDER BY L_EMP, L_OFI, L_COD"));
        q.bind(QStringLiteral("EMP"), query.company);
        q.open();
        for (; !q.eof(); q.next())
            lines.push_back({q.fieldByName(QStringLiteral("L_COD")).asString(),
                             q.fieldByName(QStringLiteral("L_OFI")).asString().trimmed(),
                             q.fieldByName(QStringLiteral("L_ORG")).asString(), {}, {}});
    }
    // The lines are still returned, with their amounts untouched, and the sums are not read.
    if (lines.empty() || query.first > query.last) return lines;
    Sums voucher;
    const Sums cash = revenueOfKind(connection, query, voucher);
    const Sums deducted = query.deductsControls ? controls(connection, query) : Sums();
    for (LineRevenue& l : lines) {
        // A line with no rows counts as zero on either side. Cash of 420 with controls of 50 gives
        // 370, and controls with no cash give a negative amount.
        l.cash = cash.value(l.line) - deducted.value(l.line);
        l.voucher = voucher.value(l.line);
    }
    return lines;
}

// The text may stand anywhere in the name, and its case matters.
bool deductsControls(const QString& companyName) { return companyName.contains(QLatin1String("VELRA")); }

// Compares exactly the eight characters of the prefix, case included; a shorter authority is not
// intermunicipal.
bool isIntermunicipal(const LineRevenue& line) { return line.authority.left(8) == QLatin1String("Estado ("); }

}  // namespace vkd::revenues
