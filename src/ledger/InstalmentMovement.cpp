/*
 * Looks up the movement that pays an instalment and posts one when the lookup finds none. The
 * search filters on what is paid and returns M_DOC as a result, so differently written documents
 * still match. Posting repeats that search after each key clash, to tell this payment from an
 * unrelated movement at the same address. It works with savepoints, so the caller's transaction
 * must already be open.
 */
#include "ledger/InstalmentMovement.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace vkd::ledger {

namespace {

constexpr int kDocumentWidth = 20;  // VKDCAIXA.M_DOC

}  // namespace

std::vector<PaymentMovement> paymentMovements(const InstalmentPayment& p, db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_CON, M_DOC, M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
    q.add(QStringLiteral("AND M_FOR = :FOR AND M_VKD = :VKD AND M_PAR = :PAR"));
    // An optional filter adds its text here and its value below under the same condition, so
    // placeholders and bindings stay matched. A set but empty value still filters.
    if (p.account) q.add(QStringLiteral("AND M_CON = :CON"));
    if (p.cheque) q.add(QStringLiteral("AND M_CHE = :CHE"));
    q.add(QStringLiteral("ORDER BY M_CON, M_DOC"));
    q.bind(QStringLiteral("EMP"), p.company)
        .bind(QStringLiteral("DAT"), p.date)
        .bind(QStringLiteral("BAN"), p.bank)
        .bind(QStringLiteral("FOR"), p.supplier)
        .bind(QStringLiteral("VKD"), p.document)
        .bind(QStringLiteral("PAR"), p.instalment);
    if (p.account) q.bind(QStringLiteral("CON"), *p.account);
    if (p.cheque) q.bind(QStringLiteral("CHE"), *p.cheque);
    std::vector<PaymentMovement> found;
    for (q.open(); !q.eof(); q.next())
        found.push_back({{p.company, p.date, p.bank, q.fieldByName(QStringLiteral("M_CON")).asString(),
                          q.fieldByName(QStringLiteral("M_DOC")).asString(), p.instalment},
                         q.fieldByName(QStringLiteral("M_VAL")).asMoney()});
    return found;
}

bool instalmentMovementExists(const Movement& m, db::Connection& connection) {
    // The empty last field leaves the cheque unset, so a payment by any cheque counts.
    const InstalmentPayment payment{m.company, m.date, m.bank, m.supplier, m.settledDocument, m.instalment, m.account, {}};
    return !paymentMovements(payment, connection).empty();
}

QString documentWithSupplier(const QString& document, const QString& supplier) {
    const QString tail = QLatin1Char('/') + supplier.trimmed();
    // With supplier "00042" the tail takes 6 characters, so "B:1234567890123456" is cut to 14 and
    // gives "B:123456789012/00042".
    return document.trimmed().left(kDocumentWidth - int(tail.size())) + tail;
}

InstalmentPosting postInstalmentMovement(PostingService& posting, Movement movement) {
    static const QString kSavepoint = QStringLiteral("VKD_PARCELA");
    db::Connection& connection = posting.connection();
    if (instalmentMovementExists(movement, connection)) return InstalmentPosting::Found;
    // Both addresses are built before the loop overwrites movement.document, so the second derives
    // from the original text.
    const QString addresses[] = {movement.document, documentWithSupplier(movement.document, movement.supplier)};
    for (const QString& document : addresses) {
        movement.document = document;
        // A held address fails on the key; the savepoint keeps the
        // transaction usable on PostgreSQL for what follows.
        connection.savepoint(kSavepoint);
        try {
            posting.Lanca_Movimento_Bancario(movement);
            connection.releaseSavepoint(kSavepoint);
            return InstalmentPosting::Posted;
        } catch (const db::DbError& e) {
            if (!e.isDuplicateKey()) throw;
            // Rolling back keeps the savepoint itself, so it is released before the next pass sets
            // the same name.
            connection.rollbackToSavepoint(kSavepoint);
            connection.releaseSavepoint(kSavepoint);
        }
        if (instalmentMovementExists(movement, connection)) return InstalmentPosting::Found;
    }
    return InstalmentPosting::AddressesHeld;
}

}  // namespace vkd::ledger
