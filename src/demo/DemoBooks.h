#pragma once

namespace vkd::db {
class Connection;
}

namespace vkd::demo {

// The demo's money, posted through the program's services on the demo
// registries (schema::insertDemoRows first), company by company and in date
// order: the previous month opened with the banks' opening balances, its
// availability entries, transfers, settlements and a settling cheque, then
// the current month opened (carrying the closing balances) with its
// entries, a cheque that does not settle and a bordereau. Movements of the
// current month lie on its first day, so none lies after today. What this
// leaves is what the postings write: the month rows are the sums of their
// company's movements and transfers, so "&Recalcular" changes nothing.
void postDemoBooks(db::Connection& connection);

}  // namespace vkd::demo
