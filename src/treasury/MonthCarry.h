#pragma once

#include <QString>

namespace vkd::db {
class Connection;
}

namespace vkd::treasury {

struct YearMonth {
    int year = 0;
    int month = 0;  // 1 to 12
    friend bool operator==(const YearMonth&, const YearMonth&) = default;
};

// The month before and after, across the turn of the year.
YearMonth previousMonth(YearMonth m);
YearMonth nextMonth(YearMonth m);

// Whether the company's existing month rows keep their opening balance when
// a month is opened or closed: its name holds "TORVAL".
bool keepsExistingOpenings(const QString& companyName);

// Whose months and month rows are opened or closed: the month states and
// the banks (VKDBANCO with B_EM = `registry`) of the registry company, the
// month rows of the current company, whose postings feed them. A bank the
// company has a row of in the month carried from is carried too, registered
// by the registry company or not.
struct CarryRule {
    QString registry;           // empresa_cadastros: VKDCOMPE and the banks
    QString company;            // empresa_atual: VKDSALDO
    bool keepExisting = false;  // keepsExistingOpenings of the current company
};

// Month opening, in one transaction (joined when one is open): the month's
// VKDCOMPE row becomes "AB" (updated when it exists, whatever its state, else
// inserted); each bank's row of the month is created with the closing
// balance of the previous month (0 without a previous row), and an existing
// one takes that balance as S_SAL only when the previous row exists.
void openMonth(db::Connection& connection, const CarryRule& rule, YearMonth month);

// Month closing, in one transaction (joined when one is open): the month's
// state goes from "AB" to "FE", the next month becomes "AB", and each bank's
// row of the next month takes the closing balance of the closed month (0
// without a row) as S_SAL, existing or created. The state changes first, so a
// posting into the month still in progress is waited for and a later one is
// refused. False, with nothing written, when the month is no longer open.
bool closeMonth(db::Connection& connection, const CarryRule& rule, YearMonth month);

}  // namespace vkd::treasury
