#pragma once

#include "ledger/MonthRow.h"

#include <QString>

namespace vkd::db {
class Connection;
}

namespace vkd::treasury {

// The company whose month row the balance sheet's "&Recalcular" rebuilds:
// the current company, or, when the current company's name holds "QUIB",
// the company of the entry chosen in the form's company list (its first
// three characters).
QString recalculatedCompany(const QString& current, const QString& companyName, const QString& listedEntry);

// The 93 day columns of a month row as the movement book and the transfers
// give them, for the bank and month of `key`: deposits are the movements on
// accounts of type other than "3" (not on "000T"), withdrawals those of type
// "3" (not on "999T") and those of a settling cheque without instalments
// (masterdata/PseudoAccounts.h), transfers the VKDTRANS rows into the bank less
// those out of it; the ticket-office import's "REC" rows count where their
// records (VKDBILDEP) say the import put them. Only the movements (M_EMP) and
// transfers (T_EMP) of the row's own company, whose postings alone feed it.
// Days the month lacks are 0.
// One grouped read, whatever the number of movements.
struct DayTotals {
    std::array<Money, 31> deposits{};
    std::array<Money, 31> withdrawals{};
    std::array<Money, 31> transfers{};
};
DayTotals dayTotals(db::Connection& connection, const ledger::MonthKey& key);

// The recalculation of one month row, in one transaction (joined when one is
// open): the row is locked first, so postings into it wait and add to what is
// written; its 93 day columns then take dayTotals; S_SAL is left as it is. A
// missing row is not created: false, with nothing written.
bool recalculateMonthRow(db::Connection& connection, const ledger::MonthKey& key);

}  // namespace vkd::treasury
