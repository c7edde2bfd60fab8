#include "statements/CashFlowReads.h"

#include "ledger/AccountType.h"
#include "ledger/DocumentRow.h"
#include "ledger/ReceiptRecords.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "statements/StatementTexts.h"

namespace vkd::statements {

namespace {

void bindPeriod(db::Query& q, const QString& company, const QDate& first, const QDate& last) {
    q.bind(QStringLiteral("EMP"), company).bind(QStringLiteral("D1"), first).bind(QStringLiteral("D2"), last);
}

QString text(const db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asString(); }
Money amount(const db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asMoney(); }
QDate date(const db::Query& q, const char* field) { return q.fieldByName(QString::fromLatin1(field)).asDate(); }

// The received and paid movements: the chart under "001" only, so an
// account kept under several chart companies does not read a movement
// twice; a transfer between own banks is neither received nor paid.
QString movementsOfPeriod(const db::Dialect& d) {
    const QString account = d.trim(QStringLiteral("M_CON"));
    return QStringLiteral(" FROM VKDCAIXA JOIN VKDCONTA C ON C.C_EM = :CHART AND C.C_CO = M_CON"
                          " WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND ") +
           account + QStringLiteral(" <> :TIN AND ") + account + QStringLiteral(" <> :TOUT");
}

void bindMovements(db::Query& q) {
    q.bind(QStringLiteral("CHART"), kChartCompany).bind(QStringLiteral("TIN"), kTransferIn).bind(QStringLiteral("TOUT"), kTransferOut);
}

// The detailed reads: each one's statement, then its rows taken into the
// days, so that the four go to the server together.
void prepareMovements(db::Query& q, const QString& company, const QDate& first, const QDate& last) {
    q.add(QStringLiteral("SELECT M_DAT, C.C_TIPO, M_VAL, M_DOC, M_DES") + movementsOfPeriod(q.connection().dialect()));
    q.add(QStringLiteral("ORDER BY M_DAT, M_BAN, M_CON, M_DOC, M_PAR"));
    bindMovements(q);
    bindPeriod(q, company, first, last);
}

void takeMovements(db::Query& q, std::map<QDate, CashFlowDay>& days) {
    for (; !q.eof(); q.next()) {
        CashFlowDay& day = days[q.cell(0).asDate()];
        (ledger::isExpenseType(q.cell(1).asString()) ? day.paid : day.received)
            .push_back({QString(), q.cell(4).asString().trimmed(), q.cell(3).asString().trimmed(), q.cell(2).asMoney()});
    }
}

// Whether the receivables integration brought the invoice's receipt into
// the book: a record of its inclusion (any posting date) whose movement the
// book still holds, wherever the billing row says the money went by now, and
// never a movement that only carries the invoice's document. A settled
// invoice so integrated is received in its movement, not a second time on
// its due date.
QString integratedInvoice() {
    return QStringLiteral("CASE WHEN ") +
           ledger::receiptInBookCondition(QStringLiteral("F_EMP"), QStringLiteral("F_NUM"), QStringLiteral("F_PAR"),
                                          ledger::kReceiptOfInvoice) +
           QStringLiteral(" THEN 1 ELSE 0 END");
}

void prepareInvoices(db::Query& q, const QString& company, const QDate& first, const QDate& last) {
    q.add(QStringLiteral("SELECT F_VEN, F_NUM, F_PAR, F_CLI, F_VLR, F_SIT, P.C_DES, ") + integratedInvoice() +
          QStringLiteral(" AS INTEGRADA FROM PROFATUR"));
    q.add(QStringLiteral("LEFT JOIN PROCLIEN P ON P.C_EMP = F_EMP AND P.C_COD = F_CLI"));
    q.add(QStringLiteral("WHERE F_EMP = :EMP AND F_VEN >= :D1 AND F_VEN <= :D2"));
    q.add(QStringLiteral("ORDER BY F_VEN, F_NUM, F_PAR"));
    bindPeriod(q, company, first, last);
}

void takeInvoices(db::Query& q, std::map<QDate, CashFlowDay>& days) {
    for (; !q.eof(); q.next()) {
        CashFlowDay& day = days[date(q, "F_VEN")];
        if (text(q, "F_SIT").trimmed() == QStringLiteral("A"))
            day.openInvoices.push_back(
                {text(q, "F_CLI").trimmed(), text(q, "C_DES").trimmed(), text(q, "F_NUM"), amount(q, "F_VLR")});
        else if (q.fieldByName(QStringLiteral("INTEGRADA")).asInt() == 0)
            day.settledInvoices += amount(q, "F_VLR");
    }
}

void prepareForecasts(db::Query& q, const QString& company, const QString& registry, const QDate& first,
                      const QDate& last) {
    q.add(QStringLiteral("SELECT R_DAT, R_CLI, R_DOC, R_VAL, K.C_NOM FROM VKDRECEI"));
    q.add(QStringLiteral("LEFT JOIN RECCLIEN K ON K.C_EMP = :REG AND K.C_COD = R_CLI"));
    q.add(QStringLiteral("WHERE R_EMP = :EMP AND R_DAT >= :D1 AND R_DAT <= :D2"));
    q.add(QStringLiteral("ORDER BY R_DAT, R_CLI, R_DOC"));
    q.bind(QStringLiteral("REG"), registry);
    bindPeriod(q, company, first, last);
}

void takeForecasts(db::Query& q, std::map<QDate, CashFlowDay>& days) {
    for (; !q.eof(); q.next())
        days[date(q, "R_DAT")].forecasts.push_back(
            {text(q, "R_CLI").trimmed(), text(q, "C_NOM").trimmed(), text(q, "R_DOC").trimmed(), amount(q, "R_VAL")});
}

// A substituted instalment is paid through the title that replaced it.
QString openDocumentsOfPeriod(const db::Dialect& d) {
    return QStringLiteral(" WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 AND D_PAG IS NULL AND ") +
           d.isBlank(QStringLiteral("D_SUB"));
}

void prepareOpenDocuments(db::Query& q, const QString& company, const QDate& first, const QDate& last) {
    q.add(QStringLiteral("SELECT D_VEN, D_FOR, D_DOC, D_PAR, D_VAL, D_JUR, D_DSC, D_MUL, S.F_NO FROM VKDDOCUM"));
    q.add(QStringLiteral("LEFT JOIN ESTFORNE S ON S.F_CO = D_FOR") + openDocumentsOfPeriod(q.connection().dialect()));
    q.add(QStringLiteral("ORDER BY D_VEN, D_FOR, D_DOC, D_PAR"));
    bindPeriod(q, company, first, last);
}

void takeOpenDocuments(db::Query& q, std::map<QDate, CashFlowDay>& days) {
    for (; !q.eof(); q.next())
        days[date(q, "D_VEN")].openDocuments.push_back(
            {text(q, "D_FOR").trimmed(), text(q, "F_NO").trimmed(), text(q, "D_DOC").trimmed(),
             ledger::netValue(amount(q, "D_VAL"), amount(q, "D_JUR"), amount(q, "D_DSC"), amount(q, "D_MUL"))});
}

// Only what the days' totals need, in one read: each source summed per day
// under its kind (the movements received and paid side by side), as an item without texts.
enum TotalKind { kMoved, kOpenInvoices, kSettledInvoices, kForecasts, kOpenDocuments };

void readTotals(db::Connection& c, const QString& company, const QDate& first, const QDate& last,
                std::map<QDate, CashFlowDay>& days) {
    const db::Dialect& d = c.dialect();
    const QString open = d.trim(QStringLiteral("F_SIT")) + QStringLiteral(" = 'A'");
    const QString invoiceKind = QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(open).arg(kOpenInvoices).arg(kSettledInvoices);
    db::Query q(c);
    // The movements grouped by day alone come in the index's order, with no
    // sort: what was received in TOTAL, what was paid in PAGO.
    const QString value = QStringLiteral("M_VAL"), type = QStringLiteral("C.C_TIPO");
    q.add(QStringLiteral("SELECT M_DAT AS DIA, %1 AS FONTE, ").arg(kMoved) + ledger::inflowSum(value, type) +
          QStringLiteral(" AS TOTAL, ") + ledger::outflowSum(value, type) + QStringLiteral(" AS PAGO") +
          movementsOfPeriod(d) + QStringLiteral(" GROUP BY M_DAT"));
    q.add(QStringLiteral("UNION ALL SELECT F_VEN, ") + invoiceKind + QStringLiteral(", SUM(F_VLR), NULL FROM PROFATUR"));
    q.add(QStringLiteral("WHERE F_EMP = :EMP AND F_VEN >= :D1 AND F_VEN <= :D2 AND (") + open + QStringLiteral(" OR ") +
          integratedInvoice() + QStringLiteral(" = 0) GROUP BY F_VEN, ") + invoiceKind);
    q.add(QStringLiteral("UNION ALL SELECT R_DAT, %1, SUM(R_VAL), NULL FROM VKDRECEI").arg(kForecasts));
    q.add(QStringLiteral("WHERE R_EMP = :EMP AND R_DAT >= :D1 AND R_DAT <= :D2 GROUP BY R_DAT"));
    q.add(QStringLiteral("UNION ALL SELECT D_VEN, %1, COALESCE(SUM(D_VAL), 0) + COALESCE(SUM(D_JUR), 0)"
                         " - COALESCE(SUM(D_DSC), 0) - COALESCE(SUM(D_MUL), 0), NULL FROM VKDDOCUM")
              .arg(kOpenDocuments) +
          openDocumentsOfPeriod(d) + QStringLiteral(" GROUP BY D_VEN"));
    bindMovements(q);
    bindPeriod(q, company, first, last);
    q.open();
    for (; !q.eof(); q.next()) {
        CashFlowDay& day = days[q.cell(0).asDate()];
        const CashFlowItem total{QString(), QString(), QString(), q.cell(2).asMoney()};
        switch (q.cell(1).asInt()) {
        case kMoved:
            day.received.push_back(total);
            day.paid.push_back({QString(), QString(), QString(), q.cell(3).asMoney()});
            break;
        case kOpenInvoices: day.openInvoices.push_back(total); break;
        case kSettledInvoices: day.settledInvoices += total.amount; break;
        case kForecasts: day.forecasts.push_back(total); break;
        case kOpenDocuments: day.openDocuments.push_back(total); break;
        }
    }
}

}  // namespace

QString CashFlowItem::shortText() const {
    if (code.isEmpty()) return name.left(27);
    QString text = Completa_Espacos(code, 6);
    text.reserve(27);
    text += u' ';
    text += QStringView(name).left(20);
    return text;
}

QString CashFlowItem::fullText() const {
    return (code.isEmpty() ? name : Completa_Espacos(code, 6) + u' ' + name).left(100);
}

Money CashFlowDay::sum(const std::vector<CashFlowItem>& items) {
    Money total;
    for (const CashFlowItem& i : items) total += i.amount;
    return total;
}

std::map<QDate, CashFlowDay> readCashFlow(db::Connection& connection, const QString& company,
                                          const QString& registry, const QDate& first, const QDate& last,
                                          Detail detail) {
    std::map<QDate, CashFlowDay> days;
    if (first > last) return days;
    if (detail == Detail::Totals) {
        readTotals(connection, company, first, last, days);
        return days;
    }
    db::Query movements(connection), invoices(connection), forecasts(connection), documents(connection);
    prepareMovements(movements, company, first, last);
    prepareInvoices(invoices, company, first, last);
    prepareForecasts(forecasts, company, registry, first, last);
    prepareOpenDocuments(documents, company, first, last);
    db::runTogether({{movements, true}, {invoices, true}, {forecasts, true}, {documents, true}});
    takeMovements(movements, days);
    takeInvoices(invoices, days);
    takeForecasts(forecasts, days);
    takeOpenDocuments(documents, days);
    return days;
}

}  // namespace vkd::statements
