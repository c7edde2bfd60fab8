#include "statements/CashFlowReads.h"

#include "ledger/AccountType.h"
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

// A substituted instalment is paid through the title that replaced it.
QString openDocumentsOfPeriod(const db::Dialect& d) {
    return QStringLiteral(" WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 AND D_PAG IS NULL AND ") +
           d.isBlank(QStringLiteral("D_SUB"));
}

// Every line of the detailed layout in one read, each source's lines under
// its kind in the text's order (received movements, open invoices,
// forecasts, paid movements, open documents), each kind in its own order:
// the movements by their key, the invoices by number and instalment, the
// forecasts by client and document, the documents by supplier, document
// and instalment. Only what the lines print: a document's net, not its
// parts; no settled invoice.
enum LineKind { kReceivedLine, kInvoiceLine, kForecastLine, kPaidLine, kDocumentLine };

void prepareLines(db::Query& q, const QString& company, const QString& registry, const QDate& first,
                  const QDate& last) {
    const db::Dialect& d = q.connection().dialect();
    q.add(QStringLiteral("SELECT DIA, FONTE, COD, NOME, DOC, VAL FROM ("));
    q.add(QStringLiteral("SELECT M_DAT AS DIA, CASE WHEN %1 THEN %2 ELSE %3 END AS FONTE, '' AS COD, M_DES AS NOME,")
              .arg(ledger::expenseTypeCondition(QStringLiteral("C.C_TIPO")))
              .arg(kPaidLine)
              .arg(kReceivedLine));
    q.add(QStringLiteral("M_DOC AS DOC, M_VAL AS VAL, M_BAN AS K1, M_CON AS K2, 0 AS N0, M_DOC AS K3, M_PAR AS N1") +
          movementsOfPeriod(d));
    q.add(QStringLiteral("UNION ALL SELECT F_VEN, %1, F_CLI, P.C_DES, CAST(F_NUM AS VARCHAR(20)), F_VLR, '', '', F_NUM, '',"
                         " F_PAR FROM PROFATUR")
              .arg(kInvoiceLine));
    q.add(QStringLiteral("LEFT JOIN PROCLIEN P ON P.C_EMP = F_EMP AND P.C_COD = F_CLI"));
    q.add(QStringLiteral("WHERE F_EMP = :EMP AND F_VEN >= :D1 AND F_VEN <= :D2 AND ") + d.trim(QStringLiteral("F_SIT")) +
          QStringLiteral(" = 'A'"));
    q.add(QStringLiteral("UNION ALL SELECT R_DAT, %1, R_CLI, K.C_NOM, R_DOC, R_VAL, R_CLI, R_DOC, 0, '', 0 FROM VKDRECEI")
              .arg(kForecastLine));
    q.add(QStringLiteral("LEFT JOIN RECCLIEN K ON K.C_EMP = :REG AND K.C_COD = R_CLI"));
    q.add(QStringLiteral("WHERE R_EMP = :EMP AND R_DAT >= :D1 AND R_DAT <= :D2"));
    q.add(QStringLiteral("UNION ALL SELECT D_VEN, %1, D_FOR, S.F_NO, D_DOC, COALESCE(D_VAL, 0) + COALESCE(D_JUR, 0)"
                         " - COALESCE(D_DSC, 0) - COALESCE(D_MUL, 0), D_FOR, D_DOC, 0, '', D_PAR FROM VKDDOCUM")
              .arg(kDocumentLine));
    q.add(QStringLiteral("LEFT JOIN ESTFORNE S ON S.F_CO = D_FOR") + openDocumentsOfPeriod(d));
    q.add(QStringLiteral(") L ORDER BY DIA, FONTE, K1, K2, N0, K3, N1"));
    bindMovements(q);
    q.bind(QStringLiteral("REG"), registry);
    bindPeriod(q, company, first, last);
}

void takeLines(db::Query& q, std::map<QDate, CashFlowDay>& days) {
    CashFlowDay* day = nullptr;
    QDate current;
    for (; !q.eof(); q.next()) {
        const QDate date = q.cell(0).asDate();
        if (!day || date != current) {
            day = &days[date];
            current = date;
        }
        CashFlowItem item{q.cell(2).asString().trimmed(), q.cell(3).asString().trimmed(), q.cell(4).asString().trimmed(),
                          q.cell(5).asMoney()};
        switch (q.cell(1).asInt()) {
        case kReceivedLine: day->received.push_back(std::move(item)); break;
        case kInvoiceLine: day->openInvoices.push_back(std::move(item)); break;
        case kForecastLine: day->forecasts.push_back(std::move(item)); break;
        case kPaidLine: day->paid.push_back(std::move(item)); break;
        case kDocumentLine: day->openDocuments.push_back(std::move(item)); break;
        }
    }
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
    db::Query lines(connection);
    prepareLines(lines, company, registry, first, last);
    lines.open();
    takeLines(lines, days);
    return days;
}

}  // namespace vkd::statements
