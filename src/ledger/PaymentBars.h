#pragma once

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

// What keeps an instalment from being paid, whichever path would pay it:
// the settlement, the cheques, the bordereau, the provisioned documents, the
// document integration and the daily availability all ask here, inside
// their transaction, of the row they write as it stands there (their guarded
// write holds it as read), and their lists leave such rows out.
namespace vkd::ledger {

enum class PaymentBar {
    None,
    // A bill replaced it (D_SUB names the bill): the debt is the bill's now,
    // and paying this one too would pay it twice.
    Replaced,
    // Its net value is not above zero: the book holds no payment of zero or
    // less (advances above the value would post money that never came in).
    NotPositive,
};

PaymentBar paymentBar(const DocumentRow& row);
// What the user is told; for a net not above zero the settlement's own
// "Indique o valor do documento.".
QString paymentBarText(PaymentBar bar, const DocumentRow& row);
// Throws WriteRefused with that text unless the instalment may be paid.
void refuseUnpayable(const DocumentRow& row);

// SQL, for the lists: an instalment no bill replaced (D_SUB NULL, empty or
// blanks). `table` qualifies the column when given.
QString notReplacedByBill(const db::Dialect& dialect, const QString& table = {});
// SQL: an instalment that carries no cheque of its bank that is not
// cancelled (the number of a cancelled cheque, or of none, holds nothing).
// For rows in no bordereau, whose D_CHE is a cheque's number.
QString carriesNoLiveCheque(const QString& table = {});
// The live cheque the instalment carries (D_CHE on D_BAN, not cancelled),
// or nothing; nothing for an instalment in a bordereau.
std::optional<QString> liveChequeOf(const DocumentRow& row, db::Connection& connection);

}  // namespace vkd::ledger
