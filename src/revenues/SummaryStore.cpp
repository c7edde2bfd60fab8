/*
 * Keeps two things per company and day: the declared total in BILVODRIK and the summary rows in
 * MAPAS_TEMP. Processing a day reads the declared total, builds lines from the trip sheets, raises
 * them towards that total and replaces the day's rows. The writes run in a transaction inside
 * ledger::tellingKeyClash, which turns a clash with another user into a refusal with a readable
 * text.
 */
#include "revenues/SummaryStore.h"

#include "ledger/KeyClash.h"
#include "ledger/LedgerTexts.h"
#include "ledger/WriteRefused.h"
#include "platform/db/AsLoaded.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "revenues/RevenueTexts.h"
#include "shell/Generic.h"

namespace vkd::revenues {

namespace {

const QString kCfop = QStringLiteral("5357");
// Only the value written to TT_ALIQ. The tax in TT_ICMS comes from fiscalValues, so a change of
// rate has to be made in both places or the rows will contradict themselves.
const Money kRate = Money::fromWhole(18);

}  // namespace

std::optional<Money> declaredTotal(db::Connection& connection, const QString& company, const QDate& day) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT J_VLR FROM BILVODRIK WHERE J_EMP = :EMP AND J_DAT = :DAT"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), day);
    q.open();
    // No row and a stored zero are different answers: the first gives nullopt, the second a Money
    // of zero. storeDeclaredTotal relies on this to tell whether there is a total to replace.
    if (q.eof()) return std::nullopt;
    return q.fieldByName(QStringLiteral("J_VLR")).asMoney();
}

void storeDeclaredTotal(db::Connection& connection, const QString& company, const QDate& day,
                        const std::optional<Money>& shown, Money total) {
    // Reads the total again each time it is called, so a refusal names what is stored at that
    // moment and not what the form showed. It gives nothing when the day has no row.
    const auto stored = [&]() -> std::optional<QString> {
        const auto now = declaredTotal(connection, company, day);
        if (!now) return std::nullopt;
        return texts::totalGravadoPorOutro(day.toString(QStringLiteral("dd/MM/yyyy")), Formata_Valor_2(*now, 0));
    };
    ledger::tellingKeyClash(
        connection,
        [&] {
            db::Transaction tx(connection);
            if (shown) {
                // Only the total as it was shown is replaced.
                db::Query del(connection);
                del.add(QStringLiteral("DELETE FROM BILVODRIK WHERE J_EMP = :EMP AND J_DAT = :DAT"));
                // The amount is part of the condition, so the delete also tests that nobody
                // changed the total. If the form showed 100.00 and the row now holds 120.00, no
                // row matches, the count is 0 and the refusal names 120.00.
                del.add(QStringLiteral("  AND ") + db::asLoaded(del, QStringLiteral("J_VLR"), *shown, QStringLiteral("VLR")));
                del.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), day);
                // A count of 0 can also mean that the row is gone; stored() then has no total to
                // name and the general text is used. The throw leaves before the insert and the
                // commit.
                if (del.execute() != 1) throw ledger::WriteRefused(stored().value_or(ledger::texts::gravadoAoMesmoTempo));
            } else if (const auto taken = stored()) {
                // The form showed no total but one exists by now. A row that another user adds
                // after this check makes the insert clash on its key instead, and tellingKeyClash
                // answers with the same text.
                throw ledger::WriteRefused(*taken);
            }
            db::Query ins(connection);
            ins.add(QStringLiteral("INSERT INTO BILVODRIK (J_EMP, J_DAT, J_VLR) VALUES (:EMP, :DAT, :VLR)"));
            ins.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), day).bind(QStringLiteral("VLR"), total);
            ins.execute();
            tx.commit();
        },
        stored);
}

std::vector<std::pair<QDate, Money>> declaredTotals(db::Connection& connection, const QString& company,
                                                    const QDate& first, const QDate& last) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT J_DAT, J_VLR FROM BILVODRIK WHERE J_EMP = :EMP AND J_DAT >= :DAT1 AND J_DAT <= :DAT2"));
    q.add(QStringLiteral("ORDER BY J_EMP, J_DAT"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT1"), first).bind(QStringLiteral("DAT2"), last);
    q.open();
    std::vector<std::pair<QDate, Money>> out;
    for (; !q.eof(); q.next())
        out.emplace_back(q.fieldByName(QStringLiteral("J_DAT")).asDate(), q.fieldByName(QStringLiteral("J_VLR")).asMoney());
    return out;
}

std::vector<SummaryLine> sheetLines(db::Connection& connection, const QString& company, const QDate& day) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT T.T_HOR, T.T_LIN, T.T_SEN, T.T_SEC, T.T_TIP, T.T_SER, T.T_INI, T.T_ENC,"));
    // A sheet is worth the sum of five quantity times price products over its BILMAPAS rows: 10 at
    // 5.00 plus 10 at 0.50 give 55.00. COALESCE is needed because one null factor would make the
    // whole row's sum null, and SUM would then skip the row's other products too.
    q.add(QStringLiteral("  SUM(COALESCE(S.S_TRA_PAS, 0) * COALESCE(S.S_TRA_TAR, 0)"));
    q.add(QStringLiteral("    + COALESCE(S.S_TRA_SEG, 0) * COALESCE(S.S_TRA_SEGU, 0)"));
    q.add(QStringLiteral("    + COALESCE(S.S_TRA_TUT, 0) * COALESCE(S.S_TRA_TUTU, 0)"));
    q.add(QStringLiteral("    + COALESCE(S.S_TRA_PED, 0) * COALESCE(S.S_TRA_PEDU, 0)"));
    q.add(QStringLiteral("    + COALESCE(S.S_TRA_OUT, 0) * COALESCE(S.S_TRA_OUTU, 0)) AS VALOR"));
    q.add(QStringLiteral("FROM BILMAPAT T"));
    // An inner join on the full sheet key, so a sheet without BILMAPAS rows yields no line.
    q.add(QStringLiteral("JOIN BILMAPAS S ON S.S_EMP = T.T_EMP AND S.S_DAT = T.T_DAT AND S.S_HOR = T.T_HOR"));
    q.add(QStringLiteral("  AND S.S_LIN = T.T_LIN AND S.S_SEN = T.T_SEN AND S.S_SEC = T.T_SEC"));
    q.add(QStringLiteral("WHERE T.T_EMP = :EMP AND T.T_DAT = :DAT"));
    q.add(QStringLiteral("GROUP BY T.T_HOR, T.T_LIN, T.T_SEN, T.T_SEC, T.T_TIP, T.T_SER, T.T_INI, T.T_ENC"));
    q.add(QStringLiteral("ORDER BY T.T_HOR, T.T_LIN, T.T_SEN, T.T_SEC"));
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), day);
    q.open();
    std::vector<SummaryLine> lines;
    for (; !q.eof(); q.next()) {
        const Money value = q.fieldByName(QStringLiteral("VALOR")).asMoney();
        // Sheets worth zero or less are left out here, before raiseLines sees the lines and before
        // they are numbered, so they leave no gap in TT_SEQ.
        if (value <= Money()) continue;
        lines.push_back({q.fieldByName(QStringLiteral("T_TIP")).asString(),
                         q.fieldByName(QStringLiteral("T_SER")).asString(),
                         q.fieldByName(QStringLiteral("T_INI")).asInt64(), q.fieldByName(QStringLiteral("T_ENC")).asInt64(),
                         value});
    }
    return lines;
}

namespace {

// Deletes the day's rows and inserts the new ones under a single commit. With no lines the delete
// still runs, which leaves the day without rows.
void writeDayLines(db::Connection& connection, const QString& company, const QDate& day,
                   const std::vector<SummaryLine>& lines) {
    db::Transaction tx(connection);
    db::Query del(connection);
    del.add(QStringLiteral("DELETE FROM MAPAS_TEMP WHERE TT_EMP = :EMP AND TT_DAT = :DAT"));
    del.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("DAT"), day);
    del.execute();
    db::Query ins(connection);
    ins.add(QStringLiteral("INSERT INTO MAPAS_TEMP (TT_EMP, TT_DAT, TT_SEQ, TT_TIP, TT_SER, TT_INI, TT_FIM, TT_VLR,"));
    ins.add(QStringLiteral("  TT_CTA, TT_CFOP, TT_BASE, TT_ALIQ, TT_ICMS, TT_ISEN, TT_OUTR)"));
    ins.add(QStringLiteral("VALUES (:EMP, :DAT, :SEQ, :TIP, :SER, :INI, :FIM, :VLR,"));
    ins.add(QStringLiteral("  :CTA, :CFOP, :BASE, :ALIQ, :ICMS, :ISEN, :OUTR)"));
    int seq = 0;
    for (const SummaryLine& l : lines) {
        const FiscalValues v = fiscalValues(l.amount);
        // One insert statement is executed again for each line, with every parameter bound anew.
        // TT_SEQ follows the order of the vector, and summaryRows later sorts by it, so the order
        // of sheetLines is the order in the report.
        ins.bind(QStringLiteral("EMP"), company)
            .bind(QStringLiteral("DAT"), day)
            .bind(QStringLiteral("SEQ"), seq++)
            .bind(QStringLiteral("TIP"), l.type)
            .bind(QStringLiteral("SER"), l.series)
            .bind(QStringLiteral("INI"), static_cast<long long>(l.first))
            .bind(QStringLiteral("FIM"), static_cast<long long>(l.last))
            .bind(QStringLiteral("VLR"), v.value)
            .bind(QStringLiteral("CTA"), QString())
            .bind(QStringLiteral("CFOP"), kCfop)
            .bind(QStringLiteral("BASE"), v.base)
            .bind(QStringLiteral("ALIQ"), kRate)
            .bind(QStringLiteral("ICMS"), v.tax)
            .bind(QStringLiteral("ISEN"), Money())
            .bind(QStringLiteral("OUTR"), v.other);
        ins.execute();
    }
    tx.commit();
}

}  // namespace

void replaceDayLines(db::Connection& connection, const QString& company, const QDate& day,
                     const std::vector<SummaryLine>& lines) {
    // The day's old rows are deleted first, so a key clash here points to another user's rows for
    // the same day. The text therefore names the day and not a single line.
    ledger::tellingKeyClash(
        connection, [&] { writeDayLines(connection, company, day, lines); },
        [&] { return std::optional(texts::diaProcessadoAoMesmoTempo(day.toString(QStringLiteral("dd/MM/yyyy")))); });
}

std::vector<SummaryLine> processDay(db::Connection& connection, const QString& company, const QDate& day) {
    // A day without a declared total is processed as if zero had been declared.
    const Money declared = declaredTotal(connection, company, day).value_or(Money());
    std::vector<SummaryLine> lines = sheetLines(connection, company, day);
    // Changes the lines in place, so it has to come before they are stored; the caller gets back
    // the same raised amounts that were passed on for storing.
    raiseLines(lines, declared);
    replaceDayLines(connection, company, day, lines);
    return lines;
}

}  // namespace vkd::revenues
