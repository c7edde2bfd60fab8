/*
 * Reads what a bank statement shows: the bank, its opening balance, its movements and its
 * reconciliation totals. The listing and the totals select from the same derived table, built by
 * movementsOfSelection() and bound by bindSelection(), so both cover the same movements. The
 * opening balance comes from the month row instead, and afterMovement() carries it on from one
 * movement to the next. The movements query stays open for the caller to walk through.
 */
#include "reports/ExtratoRows.h"

#include "ledger/DayColumn.h"
#include "ledger/ImportedRevenue.h"
#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "reports/ExtratoTexts.h"

namespace vkd::reports::extrato {

namespace {

// The bank's movements of the period in the listed states, each with the
// type its amount went by: a bank movement by its account of the chart, the
// ticket-office import's "REC" rows by their records, which put them into
// this bank's day columns (as the recalculation counts them), with no account
// needed.
QString movementsOfSelection(const QString& columns) {
    // Used in both halves of the union so that they keep the same states. UNION ALL matters as
    // well: two pending deposits of 50 are equal rows when just value and state are selected, and
    // a plain UNION would merge them and total 50 rather than 100.
    const QString states = QStringLiteral("M_STA IN (:PENDENTE, :CONCILIADO)");
    return QStringLiteral("(SELECT ") + columns + QStringLiteral(", C.C_TIPO AS C_TIPO") +
           QStringLiteral(" FROM VKDCAIXA JOIN VKDCONTA C ON C.C_EM = :CHART AND C.C_CO = M_CON"
                          " WHERE M_EMP = :EMP AND M_BAN = :BAN AND M_DAT >= :DE AND M_DAT <= :ATE AND ") +
           states + QStringLiteral(" UNION ALL SELECT ") + columns + QStringLiteral(", C_TIPO FROM (") +
           ledger::importedRevenueRows(
               {QStringLiteral(":EMP"), QStringLiteral(":DE"), QStringLiteral(":ATE"), QStringLiteral(":BAN")}) +
           QStringLiteral(") I WHERE ") + states + QStringLiteral(") X");
}

// The names have to match the placeholders in movementsOfSelection(), including those handed to
// importedRevenueRows().
void bindSelection(db::Query& q, const Selection& s) {
    q.bind(QStringLiteral("CHART"), kChartCompany)
        .bind(QStringLiteral("EMP"), s.company)
        .bind(QStringLiteral("BAN"), s.bank)
        .bind(QStringLiteral("DE"), s.from)
        .bind(QStringLiteral("ATE"), s.to)
        .bind(QStringLiteral("PENDENTE"), kPending)
        .bind(QStringLiteral("CONCILIADO"), kReconciled);
}

void prepareOpening(db::Query& q, const QString& company, const QString& bank, const QDate& day) {
    q.clear();
    ledger::prepareMonthRowRead(q, {company, bank, day.year(), day.month()});
}

// Takes the end of the previous day: for the 10th, day 9; for the 1st, day 0. The query must be
// open already.
Money openingOf(const db::Query& q, const QDate& day) {
    return q.eof() ? Money() : ledger::balanceAtEndOfDay(ledger::readMonthRow(q), day.day() - 1);
}

void prepareMovements(db::Query& q, const Selection& s) {
    // The query may be the caller's own, so earlier text is dropped before the new statement is
    // added.
    q.clear();
    // The statement's columns alone, and what the listing's order needs:
    // each one selected costs every row a value.
    static const QString movements =
        movementsOfSelection(QStringLiteral("M_DAT, M_CON, M_CHE, M_DOC, M_DES, M_VAL, M_STA"));
    q.add(QStringLiteral("SELECT M_DAT, M_CHE, M_DOC, M_DES, M_VAL, M_STA, C_TIPO FROM ") + movements);
    q.add(QStringLiteral("ORDER BY M_DAT, M_CON, M_CHE, M_DOC"));
    bindSelection(q, s);
}

}  // namespace

std::optional<Bank> findBank(db::Connection& connection, const QString& registry, const QString& code) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT B_DE, B_CONCILIA FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
    q.bind(QStringLiteral("EMP"), registry).bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) return std::nullopt;
    // Exactly "S" counts as reconciled; an empty or other value gives false.
    return Bank{q.fieldByName(QStringLiteral("B_DE")).asString(),
                q.fieldByName(QStringLiteral("B_CONCILIA")).asString() == u"S"};
}

Money openingBalance(db::Connection& connection, const QString& company, const QString& bank, const QDate& day) {
    db::Query q(connection);
    prepareOpening(q, company, bank, day);
    q.open();
    return openingOf(q, day);
}

void openMovements(db::Query& q, const Selection& s) {
    prepareMovements(q, s);
    q.open();
}

Money openWithOpening(db::Query& movements, const Selection& s) {
    // Made on the connection of `movements`, so that both statements can go in one batch.
    db::Query opening(movements.connection());
    prepareOpening(opening, s.company, s.bank, s.from);
    prepareMovements(movements, s);
    db::runTogether({{opening, true}, {movements, true}});
    return openingOf(opening, s.from);
}

// Trimmed so that a value padded with blanks, such as "3 ", still matches. Every other type, an
// empty one included, counts as a credit.
bool isDebit(const QString& tipo) { return tipo.trimmed() == kExpenseType; }

// From a balance of 100, an amount of 30 leaves 70 for type "3" and 130 for another type.
Money afterMovement(Money balance, const QString& tipo, Money amount) {
    return isDebit(tipo) ? balance - amount : balance + amount;
}

QString situation(const QString& state) {
    if (state == kReconciled) return QStringLiteral("Ok");
    if (state == kReturned) return QStringLiteral("Dev");
    if (state == kCancelled) return QStringLiteral("Can");
    return QString();
}

// Reconciled amounts match no branch, as the bank's balance already includes them. Credits count
// while pending and in no other state.
void ReconciliationTotals::add(bool debit, const QString& state, Money amount) {
    if (!debit) {
        if (state == kPending) depositsPending += amount;
        return;
    }
    if (state == kPending)
        chequesPending += amount;
    else if (state == kReturned)
        chequesReturned += amount;
    else if (state == kCancelled)
        chequesCancelled += amount;
}

// Undoes what the books hold and the bank does not yet: a balance of 1000 with 200 of pending
// deposits and 50 of pending cheques gives 850.
Money ReconciliationTotals::bankBalance(Money balance) const {
    return balance - depositsPending + chequesPending + chequesReturned + chequesCancelled;
}

// The selection admits states "0" and "1", so the returned and cancelled totals stay zero here.
ReconciliationTotals reconciliationTotals(db::Connection& connection, const Selection& s) {
    db::Query q(connection);
    static const QString movements = movementsOfSelection(QStringLiteral("M_VAL, M_STA"));
    // One row comes back per type and state. Several credit types may be pending, and add() sums
    // them into the same total.
    q.add(QStringLiteral("SELECT C_TIPO, M_STA, SUM(M_VAL) AS VAL FROM ") + movements);
    q.add(QStringLiteral("GROUP BY C_TIPO, M_STA"));
    bindSelection(q, s);
    q.open();
    ReconciliationTotals totals;
    for (; !q.eof(); q.next())
        totals.add(isDebit(q.fieldByName(QStringLiteral("C_TIPO")).asString()),
                   q.fieldByName(QStringLiteral("M_STA")).asString(), q.fieldByName(QStringLiteral("VAL")).asMoney());
    return totals;
}

}  // namespace vkd::reports::extrato
