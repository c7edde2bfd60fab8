#pragma once

#include "platform/db/Connection.h"
#include "treasury/ChequeBook.h"
#include "treasury/TransferPair.h"

#include <QString>
#include <optional>

namespace vkd::treasury {

// The transfer cheques: a VKDCHEQU row drawn on one bank for another bank of
// the group (C_ND "T_" + that bank) and, when the company posts them
// (BAIXA2 "S"), the transfer between the two banks through the transfer-pair
// writer with the cheque's options (open month checked, no retroactive
// check, G_COM left alone). Each call joins the transaction open on the
// connection or runs in one of its own; a refusal
// (ledger::PostingRefused) leaves nothing written.
class TransferCheques {
public:
    explicit TransferCheques(db::Connection& connection = db::mainConnection());

    // The transfer the cheque writes: the destination receives, the drawn
    // bank pays, the cheque number is the document.
    static Transfer transferOf(const Cheque& cheque, const QString& destination);

    // The transfer of the company on `date` whose document is `number`
    // (whatever its banks), or nothing.
    std::optional<Transfer> transferNamed(const QString& company, const QDate& date, const QString& number) const;

    // Inserts the cheque and, when `posts`, its transfer. A number that
    // already names a transfer of that date is refused before anything is
    // written.
    void issue(const Cheque& cheque, const QString& destination, bool posts);

    // Cancels the cheque as it was loaded ("1" in C_CA). The transfer the
    // cheque wrote, when it is still there (date, number, both banks,
    // amount), is reversed whatever BAIXA2 says now: its row deleted, both
    // movements and both day columns taken back once. Otherwise the balances
    // stay as they are.
    void cancel(const Cheque& loaded, const QString& destination);

private:
    db::Connection& connection_;
};

}  // namespace vkd::treasury
