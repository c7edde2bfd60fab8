#pragma once

#include <QString>

namespace vkd::db {
class Query;
}

namespace vkd::statements {

// What the analytic account report lists, as the dialog's controls hold it.
struct AnalyticFilter {
    enum class Accounts { Revenue, Expense, Both };  // the items of `contas`

    QString company;  // the movements' M_EMP
    QString accountFrom, accountTo;    // blank: open
    QString dateFrom, dateTo;          // "dd/mm/yyyy"; "  /  /    ": open
    QString supplierFrom, supplierTo;  // blank or "-": open
    Accounts accounts = Accounts::Expense;
};

// Which of the report's two listings.
enum class AnalyticListing {
    // The graphic page: without bank "047", account "8000" and accounts left
    // out of the expense reports; by grouper, account, date and document.
    Graphic,
    // The text report: by account, date, bank and document.
    Text,
};

// Opens the movements of the report: the movement book of the company in
// the period, joined with its account in the chart (company "001"), so that
// a movement of an account missing from the chart is left out and none is
// read twice; the transfer pseudo-accounts never. Each row carries M_DAT,
// M_BAN, M_DOC, M_DES, M_VAL, M_CON and the account's C_TIPO and C_DE; the
// graphic listing's also M_EMP, M_FOR, the account's C_AGRUP, the
// supplier's F_NO and the grouper's AC_COD and AC_DES (the grouper of the
// first three characters of C_AGRUP). Every value is bound; a filled date
// that is no date throws vkd::ConversionError.
void openAnalyticMovements(vkd::db::Query& query, const AnalyticFilter& filter, AnalyticListing listing);

}  // namespace vkd::statements
