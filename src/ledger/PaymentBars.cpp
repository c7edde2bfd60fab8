/*
 * Decides whether an instalment may be paid, in memory from a DocumentRow, and builds SQL
 * conditions that lists can filter by. refuseUnpayable turns the answer of paymentBar into a
 * WriteRefused with its text. The live cheque test stands apart: paymentBar does not consult it,
 * so a caller has to ask for it separately.
 */
#include "ledger/PaymentBars.h"

#include "ledger/LedgerTexts.h"
#include "ledger/WriteRefused.h"
#include "platform/db/Query.h"

namespace vkd::ledger {

namespace {

QString column(const QString& table, const char* name) {
    const QString c = QString::fromLatin1(name);
    return table.isEmpty() ? c : table + QLatin1Char('.') + c;
}

}  // namespace

PaymentBar paymentBar(const DocumentRow& row) {
    // Replacement is tested first, so a replaced instalment whose net is also zero is reported as
    // replaced, with the bill named.
    if (!row.substitutedBy.trimmed().isEmpty()) return PaymentBar::Replaced;
    if (row.net() <= Money()) return PaymentBar::NotPositive;
    return PaymentBar::None;
}

QString paymentBarText(PaymentBar bar, const DocumentRow& row) {
    switch (bar) {
    case PaymentBar::Replaced: return texts::documentoSubstituido(row.substitutedBy.trimmed());
    case PaymentBar::NotPositive: return texts::indiqueValor;
    case PaymentBar::None: break;
    }
    return QString();
}

void refuseUnpayable(const DocumentRow& row) {
    if (const PaymentBar bar = paymentBar(row); bar != PaymentBar::None) throw WriteRefused(paymentBarText(bar, row));
}

QString notReplacedByBill(const db::Dialect& dialect, const QString& table) {
    return dialect.isBlank(column(table, "D_SUB"));
}

// In SQL a NULL C_CA compared with '1' is not true, so the IS NULL test is what makes such a
// cheque count as live.
QString carriesNoLiveCheque(const QString& table) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM VKDCHEQU LIVE_CHEQUE WHERE LIVE_CHEQUE.C_EM = %1 AND "
                          "LIVE_CHEQUE.C_BA = %2 AND LIVE_CHEQUE.C_NU = %3 AND "
                          "(LIVE_CHEQUE.C_CA IS NULL OR LIVE_CHEQUE.C_CA <> '1'))")
        .arg(column(table, "D_EMP"), column(table, "D_BAN"), column(table, "D_CHE"));
}

std::optional<QString> liveChequeOf(const DocumentRow& row, db::Connection& connection) {
    // In a bordereau D_CHE is not taken as a cheque's number, so VKDCHEQU is not searched.
    if (row.bordereau == QLatin1String("S")) return std::nullopt;
    const QString number = row.cheque.trimmed();
    if (number.isEmpty()) return std::nullopt;
    db::Query q(connection);
    q.add(QStringLiteral("SELECT C_NU FROM VKDCHEQU WHERE C_EM = :EM AND C_BA = :BA AND C_NU = :NU"));
    q.add(QStringLiteral("AND (C_CA IS NULL OR C_CA <> '1')"));
    q.bind(QStringLiteral("EM"), row.company).bind(QStringLiteral("BA"), row.bank.trimmed()).bind(QStringLiteral("NU"), number);
    q.open();
    if (q.eof()) return std::nullopt;
    return number;
}

}  // namespace vkd::ledger
