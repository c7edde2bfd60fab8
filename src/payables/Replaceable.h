#pragma once

#include "ledger/DocumentRow.h"
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

// What a bill may replace. A replaced instalment can no longer be paid
// (ledger/PaymentBars.h) while the bill is paid as any document, so an
// instalment already paid, or one a cheque that is not cancelled or a
// bordereau pays, would be paid twice: once so, once by the bill.
namespace vkd::payables {

// SQL for the substitution picker: unpaid, in no bordereau, on no live
// cheque. `table` qualifies the columns.
QString replaceableByBill(const QString& table);

// Why a bill may not replace the instalment as `row` holds it (the register's
// whole refusal, naming it), or nothing.
std::optional<QString> notReplaceableWhy(const ledger::DocumentRow& row, db::Connection& connection);

}  // namespace vkd::payables
