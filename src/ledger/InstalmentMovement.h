#pragma once

#include "ledger/PostingService.h"
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

// The movement that pays one instalment. The six columns that address a
// movement leave out the supplier, so two suppliers' instalments of one
// document number and instalment, paid on one day from one bank and account,
// would share an address: each must still be found, and posted, as its own.
namespace vkd::ledger {

// Whether the book holds a movement of the company, date, bank and account
// that pays exactly this instalment: supplier (M_FOR), document (M_VKD) and
// instalment (M_PAR) of `movement`, whatever its M_DOC.
bool instalmentMovementExists(const Movement& movement, db::Connection& connection = db::mainConnection());

// The document followed by "/" and the supplier, the document cut so that the
// supplier stays whole within M_DOC's 20 characters.
QString documentWithSupplier(const QString& document, const QString& supplier);

// Inside the open transaction: posts `movement` at its own address or, when
// another movement holds that address, with documentWithSupplier as M_DOC.
// Returns the M_DOC posted, or nothing (and nothing written) when both
// addresses are held.
std::optional<QString> postInstalmentMovement(PostingService& posting, Movement movement);

}  // namespace vkd::ledger
