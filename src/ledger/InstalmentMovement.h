#pragma once

#include "ledger/PostingService.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The movement that pays one instalment. The six columns that address a
// movement leave out the supplier, so two suppliers' instalments of one
// document number and instalment, paid on one day from one bank and account,
// would share an address: each must still be found, and posted, as its own.
// And each feed writes its own M_DOC ("B:" and the document for the
// settlement, the document alone for the others): the payment is found by
// what it is, whichever feed wrote it.
namespace vkd::ledger {

// An instalment's payment as the book carries it, whichever feed wrote it.
struct InstalmentPayment {
    QString company;     // M_EMP
    QDate date;          // M_DAT
    QString bank;        // M_BAN
    QString supplier;    // M_FOR
    QString document;    // M_VKD: the document it settles
    int instalment = 0;  // M_PAR
    // M_CON; none for any, as a cheque takes back what it wrote on whatever
    // account a reclassification moved it to.
    std::optional<QString> account;
    // M_CHE: only what that cheque wrote; none for any.
    std::optional<QString> cheque;
};

// A movement of the book that pays an instalment.
struct PaymentMovement {
    MovementKey key;
    Money amount;  // M_VAL
};

// The movements that pay `payment`, in key order: those of its company,
// date and bank that name its supplier, document and instalment (and its
// account and cheque when given), whatever their M_DOC. Never another
// supplier's movement at the same address, nor another document's of the
// same number, nor another company's.
std::vector<PaymentMovement> paymentMovements(const InstalmentPayment& payment,
                                              db::Connection& connection = db::mainConnection());

// Whether the book holds a movement of the company, date, bank and account
// that pays exactly this instalment: supplier (M_FOR), document (M_VKD) and
// instalment (M_PAR) of `movement`, whatever its M_DOC.
bool instalmentMovementExists(const Movement& movement, db::Connection& connection = db::mainConnection());

// The document followed by "/" and the supplier, the document cut so that the
// supplier stays whole within M_DOC's 20 characters.
QString documentWithSupplier(const QString& document, const QString& supplier);

// What became of an instalment's payment given to postInstalmentMovement.
enum class InstalmentPosting {
    Found,          // the book holds this instalment's movement: nothing posted
    Posted,         // posted now
    AddressesHeld,  // other movements hold both addresses: nothing posted
};

// Inside the open transaction, the payment of one instalment once: the
// book's movement of this very instalment stands for it; otherwise
// `movement` is posted at its own address or, when another movement holds
// that, with documentWithSupplier as M_DOC. An address found taken is looked
// at again, for another user may have posted this very payment meanwhile.
InstalmentPosting postInstalmentMovement(PostingService& posting, Movement movement);

}  // namespace vkd::ledger
