// The summary cash flow of a month: the work rows it leaves in
// VKDFLUXO_TEMP are its figures.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "platform/db/Connection.h"
#include "statements/CashFlowRun.h"

namespace vkd::bench {

namespace {

// Both days are fixed, as June has 30 days in any year. The program's run and the baseline take
// their period from these two functions, so a change here moves both sides together.
QDate firstDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 1); }
QDate lastDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 30); }

// Takes the rows from the result that runCashFlow() hands back, not from the work table.
// resultReady() stands between the run and the loop, so that turning rows into text comes after
// it.
Figures programRun(ActionDatabase& d) {
    statements::CashFlowOptions o;
    o.company = d.data.companies.first();
    o.registry = o.company;
    o.firstText = firstDay(d).toString(QStringLiteral("dd/MM/yyyy"));
    o.lastText = lastDay(d).toString(QStringLiteral("dd/MM/yyyy"));
    const statements::CashFlowResult r = statements::runCashFlow(db::mainConnection(), o);
    resultReady();
    Figures out;
    for (const statements::CashFlowWorkRow& row : *r.rows) {
        // The sequence becomes a one-character text, to agree with the F_SEQ text of readBack(),
        // which is '0' on the rows the baseline inserts.
        QStringList parts{row.day.toString(Qt::ISODate), QString(QLatin1Char(row.seq)), row.document};
        for (const Money& m : row.values) parts << amount(m);
        out << line(parts);
    }
    return out;
}

// The received and paid movements of the period: revenue accounts (type
// other than "3") and expense accounts of the chart "001", no transfers.
const QString kMovements = QStringLiteral(
    "FROM VKDCAIXA JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
    "WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND M_CON <> '000T' AND M_CON <> '999T'");

// Reads the whole work table with no filter, so it relies on summaryBaseline() having emptied and
// refilled it just before. The nine columns follow the order of the parts in programRun().
Figures readBack(ActionDatabase& d) {
    Figures out;
    for (const QStringList& r : d.raw.rows(QStringLiteral(
             "SELECT F_DAT, F_SEQ, F_DOC, F_VL1, F_VL2, F_VL3, F_VL4, F_VL5, F_VL6 FROM VKDFLUXO_TEMP"))) {
        // The day is parsed and written again as ISO text, so that its form does not depend on how
        // the database returns dates.
        QStringList parts{RawSql::date(r[0]).toString(Qt::ISODate), r[1], r[2]};
        for (int i = 3; i < 9; ++i) parts << amount(d.raw.money(r[i]));
        out << line(parts);
    }
    return out;
}

RawSql::Values period(const ActionDatabase& d) {
    return {{QStringLiteral("EMP"), d.data.companies.first()},
            {QStringLiteral("D1"), firstDay(d)},
            {QStringLiteral("D2"), lastDay(d)}};
}

Figures summaryBaseline(ActionDatabase& d) {
    const RawSql::Values v = period(d);
    // The step of the recursive day list. SQLite's DATE() returns text as YYYY-MM-DD, which sorts
    // as dates do; the other branch casts the sum back to a date.
    const QString nextDay = d.raw.backend() == Backend::Sqlite ? QStringLiteral("DATE(DIA, '+1 day')")
                                                                : QStringLiteral("CAST(DIA + 1 AS DATE)");
    // The delete and the insert share one transaction, and the table is read only after the
    // commit.
    d.raw.begin();
    d.raw.exec(QStringLiteral("DELETE FROM VKDFLUXO_TEMP"));
    // DIAS makes a row for each day, and the left joins keep days without figures at zero. A day's
    // forecast counts only if nothing was received. With 100 received, 80 forecast, 30 due and 20
    // paid, day one gives V1 100, V2 0, V3 30, V4 20 and a net of 50. If day two has only a
    // forecast of 80, its net is 80 and the running F_VL6 is 130.
    d.raw.exec(
        QStringLiteral("WITH RECURSIVE DIAS(DIA) AS (SELECT :D1 UNION ALL SELECT ") + nextDay +
            QStringLiteral(
                " FROM DIAS WHERE DIA < :D2), "
                "MOV AS (SELECT M_DAT AS DIA, SUM(CASE WHEN C_TIPO = '3' THEN 0 ELSE M_VAL END) AS REC, "
                "SUM(CASE WHEN C_TIPO = '3' THEN M_VAL ELSE 0 END) AS PAG ") +
            kMovements +
            QStringLiteral(
                " GROUP BY M_DAT), "
                "FAT AS (SELECT F_VEN AS DIA, SUM(CASE WHEN F_SIT = 'A' THEN F_VLR ELSE 0 END) AS ABERTO, "
                "SUM(CASE WHEN F_SIT = 'A' THEN 0 ELSE F_VLR END) AS PAGO FROM PROFATUR "
                "WHERE F_EMP = :EMP AND F_VEN >= :D1 AND F_VEN <= :D2 GROUP BY F_VEN), "
                "PRE AS (SELECT R_DAT AS DIA, SUM(R_VAL) AS VAL FROM VKDRECEI "
                "WHERE R_EMP = :EMP AND R_DAT >= :D1 AND R_DAT <= :D2 GROUP BY R_DAT), "
                "DOC AS (SELECT D_VEN AS DIA, SUM(D_VAL + D_JUR - D_DSC - D_MUL) AS VAL FROM VKDDOCUM "
                "WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 AND D_PAG IS NULL GROUP BY D_VEN), "
                "DIA AS (SELECT DIAS.DIA, COALESCE(MOV.REC, 0) + COALESCE(FAT.PAGO, 0) AS V1, "
                "CASE WHEN COALESCE(MOV.REC, 0) = 0 THEN COALESCE(PRE.VAL, 0) ELSE 0 END + COALESCE(FAT.ABERTO, 0) AS V2, "
                "COALESCE(DOC.VAL, 0) AS V3, COALESCE(MOV.PAG, 0) AS V4 FROM DIAS "
                "LEFT JOIN MOV ON MOV.DIA = DIAS.DIA LEFT JOIN FAT ON FAT.DIA = DIAS.DIA "
                "LEFT JOIN PRE ON PRE.DIA = DIAS.DIA LEFT JOIN DOC ON DOC.DIA = DIAS.DIA) "
                "INSERT INTO VKDFLUXO_TEMP (F_EMP, F_DAT, F_DOC, F_VL1, F_VL2, F_VL3, F_VL4, F_VL5, F_VL6, F_DES, F_SEQ) "
                "SELECT :EMP, DIA, '', V1, V2, V3, V4, V1 + V2 - V3 - V4, "
                "SUM(V1 + V2 - V3 - V4) OVER (ORDER BY DIA), '', '0' FROM DIA"),
        v);
    d.raw.commit();
    return readBack(d);
}

}  // namespace

// The detailed action brings its own run and baseline; it is joined here so that a caller gets
// both cash flows from one list.
std::vector<Action> cashFlowActions() {
    return {
        cashFlowDetailedAction(),
        // The text of the run before goes first, as a user's would be long gone.
        {QStringLiteral("cashflow_summary"), {}, removesTextReport(statements::kCashFlowExtension),
         programRun, summaryBaseline, {}},
    };
}

}  // namespace vkd::bench
