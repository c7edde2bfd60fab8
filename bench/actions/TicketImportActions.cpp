// The ticket-office import of June's busiest day, every office: the form
// lists the day ("Processar") and writes it ("Gravar", confirmed). Its
// figures are what it wrote: the movement rows, their records of where the
// amounts went and the month rows.
#include "bench/actions/Action.h"
#include "bench/support/QuietMessages.h"
#include "ledger/DayColumn.h"
#include "revenues/ImportTexts.h"
#include "revenues/imp_bilheteria.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <stdexcept>

namespace vkd::bench {

namespace {

QString company(const ActionDatabase& d) { return d.data.companies.first(); }
QDate day(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("day")).toDate(); }
QString firstOffice(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("first")).toString(); }
QString lastOffice(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("last")).toString(); }

// The day of June with the most lines, and the whole range of offices as a
// user types it.
void chooseDay(ActionDatabase& d) {
    const QDate first(d.data.year, 6, 1);
    const RawRows days = d.raw.rows(QStringLiteral("SELECT D_DAT FROM BILDETALHES WHERE D_EMP = :EMP AND D_DAT BETWEEN :D1 AND :D2 "
                                                   "GROUP BY D_DAT ORDER BY COUNT(*) DESC, D_DAT"),
                                    {{QStringLiteral("EMP"), company(d)},
                                     {QStringLiteral("D1"), first},
                                     {QStringLiteral("D2"), first.addDays(first.daysInMonth() - 1)}});
    d.chosen[QStringLiteral("day")] = days.empty() ? first : RawSql::date(days.front()[0]);
    const RawRows offices = d.raw.rows(QStringLiteral("SELECT MIN(A_COD), MAX(A_COD) FROM BILAGENT"));
    d.chosen[QStringLiteral("first")] = offices.empty() ? QString() : offices.front()[0].trimmed();
    d.chosen[QStringLiteral("last")] = offices.empty() ? QString() : offices.front()[1].trimmed();
}

RawSql::Values dayValues(const ActionDatabase& d) {
    return {{QStringLiteral("EMP"), company(d)},
            {QStringLiteral("DAT"), day(d)},
            {QStringLiteral("ANO"), d.data.year},
            {QStringLiteral("MES"), day(d).month()},
            {QStringLiteral("B1"), firstOffice(d)},
            {QStringLiteral("B2"), lastOffice(d)},
            {QStringLiteral("DEP"), ledger::dayColumn(ledger::ColumnFamily::DEP, day(d))},
            {QStringLiteral("SAQ"), ledger::dayColumn(ledger::ColumnFamily::SAQ, day(d))}};
}

// The day's two columns of every month row the day's records name (the
// import's company's, as it writes them), each moved by `sign` times what
// the records put there: the records read once, summed per bank.
void moveDayColumns(ActionDatabase& d, const QString& sign) {
    const RawSql::Values v = dayValues(d);
    const QString dep = v.value(QStringLiteral("DEP")).text(), saq = v.value(QStringLiteral("SAQ")).text();
    d.raw.exec(QStringLiteral("UPDATE VKDSALDO SET %1 = %1 %3 T.DEP, %2 = %2 %3 T.SAQ FROM (SELECT BD_SBAN, "
                              "SUM(CASE WHEN BD_COL = :DEP THEN BD_VAL ELSE 0 END) AS DEP, "
                              "SUM(CASE WHEN BD_COL = :SAQ THEN BD_VAL ELSE 0 END) AS SAQ FROM VKDBILDEP "
                              "WHERE BD_EMP = :EMP AND BD_DAT = :DAT AND BD_SEMP = :EMP GROUP BY BD_SBAN) T "
                              "WHERE S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :MES AND S_BAN = T.BD_SBAN")
                   .arg(dep, saq, sign),
               v);
}

// The day's import taken back: its amounts off the month rows its records
// name, its rows and records deleted.
void takeBack(ActionDatabase& d) {
    const RawSql::Values v = dayValues(d);
    d.raw.begin();
    moveDayColumns(d, QStringLiteral("-"));
    d.raw.exec(QStringLiteral("DELETE FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_PAR = -1"), v);
    d.raw.exec(QStringLiteral("DELETE FROM VKDBILDEP WHERE BD_EMP = :EMP AND BD_DAT = :DAT"), v);
    d.raw.commit();
}

Figures importProgram(ActionDatabase& d) {
    QuietMessages& messages = QuietMessages::install();
    Timp_bilheteria form;
    form.FormActivate();
    form.dat->setText(day(d).toString(QStringLiteral("dd/MM/yyyy")));
    form.datExit();
    form.bil1->setText(firstOffice(d));
    form.bil2->setText(lastOffice(d));
    form.processarClick();
    form.gravarClick();
    const QStringList shown = messages.take();
    const QStringList expected{QStringLiteral("Você Confirma a Inclusão ?"), revenues::texts::importacaoSucesso};
    if (shown != expected) throw std::runtime_error(("the import said: " + shown.join(QStringLiteral(" / "))).toStdString());
    return {};
}

// The lines of the day an office admits, joined with the chart and the
// offices, as the import reads them.
const QString kDayLines = QStringLiteral(
    " FROM BILDETALHES D JOIN VKDCONTA C ON C.C_EM = '001' AND C.C_CO = D.D_CON JOIN BILAGENT A ON A.A_COD = D.D_BIL "
    "WHERE D.D_EMP = :EMP AND D.D_DAT = :DAT AND D.D_BIL >= :B1 AND D.D_BIL <= :B2 "
    "AND D.D_CON <> '9002' AND D.D_CON <> '9004'");

// The last of the twelve account/switch pairs naming the line's account
// decides; an account no pair names is admitted.
QString admitted() {
    QString c = QStringLiteral(" AND (CASE");
    for (int i = 12; i >= 1; --i)
        c += QStringLiteral(" WHEN TRIM(A.%1) = TRIM(D.D_CON) THEN TRIM(A.P_SN%2)")
                 .arg(i <= 4 ? QStringLiteral("P_REC%1").arg(i) : QStringLiteral("P_DES%1").arg(i - 4))
                 .arg(i);
    return c + QStringLiteral(" ELSE 'S' END) = 'S'");
}

const QString kRevenue =
    QStringLiteral("TRIM(C.C_SN) = '1' AND TRIM(C.C_RE) = '0' AND (C.C_TIPO IS NULL OR TRIM(C.C_TIPO) <> '3')");
const QString kDocument = QStringLiteral("'B' || TRIM(D.D_BIL) || '-' || CAST(D.D_SEQ AS VARCHAR(10))");

// The list the form shows, then the rows, their records and the month rows
// written from the ticket-office tables in three statements. Text goes
// without its trailing blanks, as the program binds it (docs/database.md).
Figures importBaseline(ActionDatabase& d) {
    const RawSql::Values v = dayValues(d);
    d.raw.begin();
    d.raw.rows(QStringLiteral("SELECT D.D_BIL, D.D_TIP, A.P_BANCO, D.D_CON, C.C_DE, C.C_TIPO, D.D_VLR, D.D_DES") + kDayLines +
                   QStringLiteral(" ORDER BY D.D_EMP, D.D_DAT, D.D_BIL, D.D_CON, D.D_SEQ"),
               v);
    const QString fee = QStringLiteral(
        "CASE WHEN D.D_TIP IN (6, 7) AND TRIM(D.D_OBS) IN ('0', '1', '2', '3', '4') THEN CAST(D.D_TIP AS VARCHAR(2)) || "
        "TRIM(D.D_OBS) || CASE TRIM(D.D_OBS) WHEN '0' THEN '2.20' WHEN '2' THEN '2.50' WHEN '3' THEN '3.50' ELSE '3.20' END "
        "ELSE '' END");
    d.raw.exec(QStringLiteral("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, M_VKD, "
                              "M_CHE, M_DAT2, M_PAR, M_INTEG) SELECT :EMP, :DAT, CASE WHEN ") +
                   kRevenue + QStringLiteral(" THEN 'REC' ELSE TRIM(A.P_BANCO) END, TRIM(D.D_CON), ") + kDocument +
                   QStringLiteral(", CASE WHEN ") + kRevenue +
                   QStringLiteral(" THEN '.' ELSE '.' || TRIM(SUBSTR(D.D_DES, 1, 39)) END, D.D_VLR, '', '0', CASE WHEN ") +
                   kRevenue + QStringLiteral(" THEN '' ELSE ") + fee +
                   QStringLiteral(" END, '', NULL, -1, 'N'") + kDayLines + admitted(),
               v);
    d.raw.exec(QStringLiteral("INSERT INTO VKDBILDEP (BD_EMP, BD_DAT, BD_DOC, BD_SEMP, BD_SBAN, BD_COL, BD_VAL) "
                              "SELECT :EMP, :DAT, ") +
                   kDocument +
                   QStringLiteral(", :EMP, TRIM(A.P_BANCO), CASE WHEN TRIM(C.C_TIPO) = '3' THEN :SAQ ELSE :DEP END, D.D_VLR") +
                   kDayLines + admitted(),
               v);
    moveDayColumns(d, QStringLiteral("+"));
    d.raw.commit();
    return {};
}

// A figure line: `kind`, then the row's cells as the server keeps them
// (NULL written out), those from `firstAmount` to `lastAmount` as amounts.
QString figure(const QString& kind, const ActionDatabase& d, const QStringList& row, qsizetype firstAmount,
               qsizetype lastAmount) {
    QStringList parts{kind};
    for (qsizetype i = 0; i < row.size(); ++i)
        parts << (i >= firstAmount && i <= lastAmount ? amount(d.raw.money(row[i]))
                  : row[i].isNull()                   ? QStringLiteral("NULL")
                                                      : row[i]);
    return line(parts);
}

// The day's rows of the import, their records and every month row of the
// day's month.
Figures written(ActionDatabase& d) {
    const RawSql::Values v = dayValues(d);
    Figures out;
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, "
                                                          "M_VKD, M_CHE, M_DAT2, M_PAR, M_INTEG FROM VKDCAIXA "
                                                          "WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_PAR = -1"),
                                           v))
        out << figure(QStringLiteral("row"), d, r, 6, 6);
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT BD_EMP, BD_DAT, BD_DOC, BD_SEMP, BD_SBAN, BD_COL, BD_VAL "
                                                          "FROM VKDBILDEP WHERE BD_EMP = :EMP AND BD_DAT = :DAT"),
                                           v))
        out << figure(QStringLiteral("record"), d, r, 6, 6);
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT S_EMP, S_BAN, S_SAL, ") + ledger::dayColumns().join(QStringLiteral(", ")) +
                                               QStringLiteral(" FROM VKDSALDO WHERE S_ANO = :ANO AND S_MES = :MES"),
                                           v))
        out << figure(QStringLiteral("month"), d, r, 2, r.size() - 1);
    return out;
}

}  // namespace

std::vector<Action> ticketImportActions() {
    return {{QStringLiteral("ticket_import"), chooseDay, takeBack, importProgram, importBaseline, written}};
}

}  // namespace vkd::bench
