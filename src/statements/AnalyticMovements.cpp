/*
 * Builds and opens one SELECT over the movement book, adding columns, joins, conditions and sort
 * order according to the listing and the filter. The text grows in SQL clause order, while values
 * are bound next to the part that names them.
 */
#include "statements/AnalyticMovements.h"

#include "ledger/AccountType.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/RangeFilter.h"
#include "statements/StatementTexts.h"

namespace vkd::statements {

void openAnalyticMovements(vkd::db::Query& q, const AnalyticFilter& f, AnalyticListing listing) {
    const vkd::db::Dialect& d = q.connection().dialect();
    vkd::reports::RangeFilter range({QStringLiteral("M_CON"), QStringLiteral("M_DAT"), QStringLiteral("M_FOR")});
    range.codeRange(QStringLiteral("M_CON"), f.accountFrom, f.accountTo)
        .dateRange(QStringLiteral("M_DAT"), f.dateFrom, f.dateTo)
        .supplierRange(QStringLiteral("M_FOR"), f.supplierFrom, f.supplierTo);

    const bool graphic = listing == AnalyticListing::Graphic;
    q.clear();
    q.add(QStringLiteral("SELECT M_DAT, M_BAN, M_DOC, M_DES, M_VAL, M_CON, C.C_TIPO, C.C_DE"));
    // The text prints neither the supplier nor the grouper, and the two
    // joins were most of its statement's time.
    if (graphic) q.add(QStringLiteral("     , M_EMP, M_FOR, C.C_AGRUP, F.F_NO, G.AC_COD, G.AC_DES"));
    q.add(QStringLiteral("FROM VKDCAIXA"));
    q.add(QStringLiteral("JOIN VKDCONTA C ON C.C_EM = :CHART AND C.C_CO = M_CON"));
    if (graphic) {
        // Left joins keep a movement whose supplier or grouper is missing; those columns then come
        // back null.
        q.add(QStringLiteral("LEFT JOIN ESTFORNE F ON F.F_CO = M_FOR"));
        // The grouper's code is the first three characters plus "00": a C_AGRUP of "12345" looks
        // up "12300". The dialect writes the substring and the concatenation for the server in
        // use.
        q.add(QStringLiteral("LEFT JOIN VKDAGRUPACONTAS G ON G.AC_COD = ") +
              d.concat({d.substring(QStringLiteral("C.C_AGRUP"), 1, 3), QStringLiteral("'00'")}));
    }
    // The fixed conditions guarantee a WHERE, so each later part can begin with AND.
    q.add(QStringLiteral("WHERE M_EMP = :EMP AND M_CON <> :RECEBEDOR AND M_CON <> :PAGADOR") + range.conditions());
    q.bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), f.company)
        .bind(QStringLiteral("RECEBEDOR"), kTransferIn)
        .bind(QStringLiteral("PAGADOR"), kTransferOut);
    // Supplies the values for the placeholders that range.conditions() put into the text; the two
    // calls must stay paired.
    range.bindTo(q);

    switch (f.accounts) {
    case AnalyticFilter::Accounts::Revenue:
        q.add(QStringLiteral("AND ") + ledger::revenueTypeCondition(QStringLiteral("C.C_TIPO")));
        break;
    case AnalyticFilter::Accounts::Expense:
        q.add(QStringLiteral("AND ") + ledger::expenseTypeCondition(QStringLiteral("C.C_TIPO")));
        break;
    // Adds no condition, so accounts of other types are listed too.
    case AnalyticFilter::Accounts::Both: break;
    }

    if (graphic) {
        // A null M_BAN fails the comparison, so such a movement is missing here but not in the
        // text listing.
        q.add(QStringLiteral("AND M_BAN <> :BANCO AND M_CON <> :CONTA AND C.C_RELAT_DESP = :RELAT"));
        q.bind(QStringLiteral("BANCO"), QStringLiteral("047"))
            .bind(QStringLiteral("CONTA"), QStringLiteral("8000"))
            .bind(QStringLiteral("RELAT"), QStringLiteral("0"));
        // M_EMP is the same in all rows, so C_AGRUP is the first key that really sorts and keeps
        // each group together.
        q.add(QStringLiteral("ORDER BY M_EMP, C.C_AGRUP, M_CON, M_DAT, M_DOC"));
    } else {
        q.add(QStringLiteral("ORDER BY M_EMP, M_CON, M_DAT, M_BAN, M_DOC"));
    }
    q.open();
}

}  // namespace vkd::statements
