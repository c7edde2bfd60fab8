#include "ledger/InstalmentMovement.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace vkd::ledger {

namespace {

constexpr int kDocumentWidth = 20;  // VKDCAIXA.M_DOC

}  // namespace

bool instalmentMovementExists(const Movement& m, db::Connection& connection) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = :EMP AND M_DAT = :DAT AND M_BAN = :BAN"));
    q.add(QStringLiteral("AND M_CON = :CON AND M_FOR = :FOR AND M_VKD = :VKD AND M_PAR = :PAR"));
    q.bind(QStringLiteral("EMP"), m.company)
        .bind(QStringLiteral("DAT"), m.date)
        .bind(QStringLiteral("BAN"), m.bank)
        .bind(QStringLiteral("CON"), m.account)
        .bind(QStringLiteral("FOR"), m.supplier)
        .bind(QStringLiteral("VKD"), m.settledDocument)
        .bind(QStringLiteral("PAR"), m.instalment);
    q.open();
    return !q.eof();
}

QString documentWithSupplier(const QString& document, const QString& supplier) {
    const QString tail = QLatin1Char('/') + supplier.trimmed();
    return document.trimmed().left(kDocumentWidth - int(tail.size())) + tail;
}

InstalmentPosting postInstalmentMovement(PostingService& posting, Movement movement) {
    static const QString kSavepoint = QStringLiteral("VKD_PARCELA");
    db::Connection& connection = posting.connection();
    if (instalmentMovementExists(movement, connection)) return InstalmentPosting::Found;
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
            connection.rollbackToSavepoint(kSavepoint);
            connection.releaseSavepoint(kSavepoint);
        }
        if (instalmentMovementExists(movement, connection)) return InstalmentPosting::Found;
    }
    return InstalmentPosting::AddressesHeld;
}

}  // namespace vkd::ledger
