// The recalculation of the busiest bank's June row and the closing of June:
// their figures are the month rows they write.
#include "bench/actions/Action.h"
#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "treasury/MonthCarry.h"
#include "treasury/Recalculation.h"

namespace vkd::bench {

namespace {

// Defines two actions that each reach the same month rows by two routes: the program's own
// treasury routine on the main connection, and a baseline of a few set-based SQL statements on
// `d.raw`. For the recalculation, set-up must come first, because it stores the bank in `d.chosen`
// and the spoiling step, both routes and the reading of the result take it from there. The closing
// needs no choice, but June has to be open again before each run, since the baseline closes it
// only from state 'AB'. Neither baseline returns figures; they are read back from the tables
// afterwards.
constexpr int kMonth = 6;

QString company(const ActionDatabase& d) { return d.data.companies.first(); }

// The bank of the first company with the most movements in the year.
void chooseBusiestBank(ActionDatabase& d) {
    // Ties on the count go to the lowest bank code, so the same data gives the same bank on each
    // set-up.
    const RawRows r = d.raw.rows(QStringLiteral("SELECT M_BAN, COUNT(*) AS N FROM VKDCAIXA WHERE M_EMP = :EMP "
                                                "GROUP BY M_BAN ORDER BY COUNT(*) DESC, M_BAN"),
                                 {{QStringLiteral("EMP"), company(d)}});
    // Without any movement the first known bank stands in, so the later steps still have a key to
    // work on.
    d.chosen[QStringLiteral("bank")] = r.empty() ? d.data.banks.first() : r.front()[0];
}

// Gives an empty string until chooseBusiestBank has stored its choice.
QString bank(const ActionDatabase& d) { return d.chosen.value(QStringLiteral("bank")).toString(); }

// The 93 day columns, each "S_DEP01 + ..." written for one family.
QString familySum(const QString& family, const QString& alias) {
    // Days are padded to two digits to match the column names: family "S_DEP", alias "P." and day
    // 7 give "P.S_DEP07". The 31 terms come back without parentheses, so a caller that subtracts
    // the sum must add its own.
    QStringList parts;
    for (int day = 1; day <= 31; ++day) parts << alias + family + QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    return parts.join(QStringLiteral(" + "));
}

// `where` is pasted into the statement as text, so each placeholder in it needs a value of the
// same name in `v`. The query has no ORDER BY, so the order of the lines is not fixed.
Figures monthRowsOf(ActionDatabase& d, const QString& where, const RawSql::Values& v) {
    Figures out;
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT S_BAN, S_MES, ") + ledger::dayColumns().join(QStringLiteral(", ")) +
                                               QStringLiteral(", S_SAL FROM VKDSALDO WHERE ") + where,
                                           v)) {
        // The first two cells are the bank and the month and stay text. From index 2 on all cells
        // are money, with the opening balance S_SAL last.
        QStringList parts{r[0], r[1]};
        for (qsizetype i = 2; i < r.size(); ++i) parts << amount(d.raw.money(r[i]));
        out << line(parts);
    }
    return out;
}

// Recalculation: the movements and the transfers of the bank's month,
// grouped per day and family, in one read; the row in one write.
Figures recalculationBaseline(ActionDatabase& d) {
    // BETWEEN includes both ends, so D2 is the last day itself: 1 June plus 30 - 1 days is 30
    // June.
    const QDate first(d.data.year, kMonth, 1);
    const RawSql::Values v{{QStringLiteral("EMP"), company(d)},
                           {QStringLiteral("BAN"), bank(d)},
                           {QStringLiteral("D1"), first},
                           {QStringLiteral("D2"), first.addDays(first.daysInMonth() - 1)},
                           {QStringLiteral("ANO"), d.data.year},
                           {QStringLiteral("MES"), kMonth}};
    d.raw.begin();
    // The second column of each branch is the family: 0 for S_DEP, 1 for S_SAQ, 2 for S_TRA. A
    // transfer counts as positive where the bank is T_BAD and negative where it is T_BAS, so 100
    // in and 30 out on one day give 70. Imported rows booked under 'REC' do not match the bank in
    // the first branch; the last branch finds their bank and column through VKDBILDEP.
    const RawRows sums = d.raw.rows(
        QStringLiteral("SELECT M_DAT, CASE WHEN C_TIPO = '3' THEN 1 ELSE 0 END, SUM(M_VAL) FROM VKDCAIXA "
                       "JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON WHERE M_EMP = :EMP AND M_BAN = :BAN AND M_DAT BETWEEN :D1 AND :D2 "
                       "AND ((C_TIPO = '3' AND M_CON <> '999T') OR (C_TIPO <> '3' AND M_CON <> '000T')) "
                       "GROUP BY M_DAT, CASE WHEN C_TIPO = '3' THEN 1 ELSE 0 END "
                       "UNION ALL SELECT T_DAT, 2, SUM(CASE WHEN T_BAD = :BAN THEN T_VAL ELSE 0 END) - "
                       "SUM(CASE WHEN T_BAD = :BAN THEN 0 ELSE T_VAL END) FROM VKDTRANS "
                       "WHERE T_EMP = :EMP AND (T_BAD = :BAN OR T_BAS = :BAN) AND T_DAT BETWEEN :D1 AND :D2 GROUP BY T_DAT "
                       // A day the ticket import left in the book: its "REC" rows where its records put them.
                       "UNION ALL SELECT BD_DAT, CASE WHEN BD_COL LIKE 'S_SAQ%' THEN 1 ELSE 0 END, SUM(BD_VAL) FROM VKDCAIXA "
                       "JOIN VKDBILDEP ON BD_EMP = M_EMP AND BD_DAT = M_DAT AND BD_DOC = M_DOC WHERE M_EMP = :EMP "
                       "AND M_DAT BETWEEN :D1 AND :D2 AND M_BAN = 'REC' AND M_PAR = -1 AND BD_SBAN = :BAN "
                       "AND BD_DAT BETWEEN :D1 AND :D2 GROUP BY BD_DAT, BD_COL"),
        v);
    // Days without movement keep zero and are written as zero, as is day 31, which June does not
    // have.
    std::array<Money, 93> days{};
    // The slot is family * 31 + day - 1, which relies on dayColumns() listing its columns family
    // by family in the order 0, 1, 2. A transfer on 5 June lands in 2 * 31 + 5 - 1 = 66, the slot
    // of S_TRA05. Amounts are added, not assigned, because the book branch and the import branch
    // can both yield the same day and family.
    for (const QStringList& r : sums) days[size_t(r[1].toInt() * 31 + RawSql::date(r[0]).day() - 1)] += d.raw.money(r[2]);
    // The copy keeps the key values for the WHERE clause and gains one value per day column.
    RawSql::Values u = v;
    QStringList sets;
    const QStringList& columns = ledger::dayColumns();
    for (int i = 0; i < 93; ++i) {
        // The column name serves as its own placeholder, as in "S_DEP01 = :S_DEP01".
        sets << columns[i] + QStringLiteral(" = :") + columns[i];
        u[columns[i]] = days[size_t(i)];
    }
    // All 93 columns are set, so nothing stale survives in the row; the opening balance S_SAL is
    // left as it was.
    d.raw.exec(QStringLiteral("UPDATE VKDSALDO SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"),
               u);
    d.raw.commit();
    return {};
}

// Closing: both month states and every bank's opening of July in three
// writes; a missing July row is created by a fourth.
Figures closingBaseline(ActionDatabase& d) {
    // One ANO serves both months, which holds only while kMonth is below 12.
    const RawSql::Values v{{QStringLiteral("EMP"), company(d)},
                           {QStringLiteral("ANO"), d.data.year},
                           {QStringLiteral("MES"), kMonth},
                           {QStringLiteral("PROX"), kMonth + 1}};
    // Opening plus deposits minus withdrawals plus transfers, over June's row under the alias P:
    // 100 + 50 - (30) + (-20) gives 100. The parentheses make the minus apply to all 31 S_SAQ
    // columns and not just the first.
    const QString closing = QStringLiteral("P.S_SAL + ") + familySum(QStringLiteral("S_DEP"), QStringLiteral("P.")) +
                            QStringLiteral(" - (") + familySum(QStringLiteral("S_SAQ"), QStringLiteral("P.")) +
                            QStringLiteral(") + ") + familySum(QStringLiteral("S_TRA"), QStringLiteral("P."));
    d.raw.begin();
    // Only a month in state 'AB' turns to 'FE', so on a June already closed this changes nothing;
    // reopenJune has to run before.
    d.raw.exec(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :MES "
                              "AND C_SIT = 'AB'"),
               v);
    d.raw.exec(QStringLiteral("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :PROX"), v);
    // The alias P separates June's row from the July row being updated, which the subquery names
    // as VKDSALDO. A bank without a June row opens July at 0 through COALESCE instead of NULL.
    d.raw.exec(QStringLiteral("UPDATE VKDSALDO SET S_SAL = COALESCE((SELECT ") + closing +
                   QStringLiteral(" FROM VKDSALDO P WHERE P.S_EMP = VKDSALDO.S_EMP AND P.S_BAN = VKDSALDO.S_BAN "
                                  "AND P.S_ANO = :ANO AND P.S_MES = :MES), 0) WHERE S_EMP = :EMP AND S_ANO = :ANO "
                                  "AND S_MES = :PROX AND S_BAN IN (SELECT B_CO FROM VKDBANCO WHERE B_EM = :EMP)"),
               v);
    d.raw.commit();
    return {};
}

// June open again, written on the main connection and then on `raw`, so
// that neither the program nor the baseline starts from pages it kept
// itself: on SQLite a write on one connection makes the other read its
// pages anew.
void reopenJune(ActionDatabase& d) {
    // Both connections run the same text; the second write sets a value that is already there and
    // matters only as a write.
    const QString reopen =
        QStringLiteral("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :MES");
    db::Query q(db::mainConnection());
    q.setSql(reopen);
    q.bind(QStringLiteral("EMP"), company(d)).bind(QStringLiteral("ANO"), d.data.year).bind(QStringLiteral("MES"), kMonth);
    q.execute();
    d.raw.exec(reopen, {{QStringLiteral("EMP"), company(d)}, {QStringLiteral("ANO"), d.data.year}, {QStringLiteral("MES"), kMonth}});
}

// Takes the states of all the year's months, not just June and July, so a change to any other
// month would show up too.
Figures statesAndJuly(ActionDatabase& d) {
    const RawSql::Values v{{QStringLiteral("EMP"), company(d)},
                           {QStringLiteral("ANO"), d.data.year},
                           {QStringLiteral("PROX"), kMonth + 1}};
    Figures out = monthRowsOf(d, QStringLiteral("S_EMP = :EMP AND S_ANO = :ANO AND S_MES = :PROX"), v);
    for (const QStringList& r : d.raw.rows(QStringLiteral("SELECT C_MES, C_SIT FROM VKDCOMPE WHERE C_EMP = :EMP AND C_ANO = :ANO"), v))
        out << line({QStringLiteral("state"), r[0], r[1]});
    return out;
}

}  // namespace

std::vector<Action> treasuryActions() {
    Action recalculation;
    recalculation.name = QStringLiteral("recalculation");
    recalculation.setUp = chooseBusiestBank;
    // Another bank's row as the program leaves it, so each run rebuilds it.
    recalculation.before = [](ActionDatabase& d) {
        // Spoils one day by 1, so a run that wrote nothing would be noticed: a correct 250 becomes
        // 251 and must come back as 250. The runs do not pile up, because the rebuild overwrites
        // the column.
        d.raw.exec(QStringLiteral("UPDATE VKDSALDO SET S_DEP01 = S_DEP01 + 1 WHERE S_EMP = :EMP AND S_BAN = :BAN "
                                  "AND S_ANO = :ANO AND S_MES = :MES"),
                   {{QStringLiteral("EMP"), company(d)}, {QStringLiteral("BAN"), bank(d)},
                    {QStringLiteral("ANO"), d.data.year}, {QStringLiteral("MES"), kMonth}});
    };
    recalculation.program = [](ActionDatabase& d) {
        db::Connection& c = db::mainConnection();
        const ledger::MonthKey key{company(d), bank(d), d.data.year, kMonth};
        treasury::recalculateMonthRow(c, key);
        return Figures{};
    };
    recalculation.baseline = recalculationBaseline;
    // Reads through `d.raw` after either route, so the program's row is seen here only once it is
    // committed on the main connection.
    recalculation.written = [](ActionDatabase& d) {
        return monthRowsOf(d, QStringLiteral("S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"),
                           {{QStringLiteral("EMP"), company(d)}, {QStringLiteral("BAN"), bank(d)},
                            {QStringLiteral("ANO"), d.data.year}, {QStringLiteral("MES"), kMonth}});
    };

    Action closing;
    closing.name = QStringLiteral("month_closing");
    closing.before = reopenJune;
    closing.program = [](ActionDatabase& d) {
        // The same company fills both company places of the rule, as the baseline too reads June
        // and writes July within one company.
        treasury::closeMonth(db::mainConnection(), treasury::CarryRule{company(d), company(d), false}, {d.data.year, kMonth});
        return Figures{};
    };
    closing.baseline = closingBaseline;
    closing.written = statesAndJuly;
    return {recalculation, closing};
}

}  // namespace vkd::bench
