#pragma once

#include <QString>

// The ticket-office import's "REC" rows (M_BAN "REC", M_PAR -1) name no
// bank, yet the import put each one's amount into a day column of the
// office bank's month row and recorded which (VKDBILDEP). Every reading of a
// bank's money counts them there, as the recalculation rebuilds the row: the
// recorded amount, in the recorded column, for the rows still in the book.
namespace vkd::ledger {

// Where the import's rows are read: placeholders of the caller's statement
// (":EMP"), bound by the caller. The company keys both the movements and the
// month rows their records name.
struct ImportedRowsOf {
    QString company;
    QString from, to;  // M_DAT, both inclusive
    QString bank;      // the recorded bank; empty: every bank
};

// A SELECT of those rows, one per row, with a movement's columns: M_EMP,
// M_DAT, M_BAN (the recorded bank), M_CON, M_DOC, M_DES, M_FOR, M_STA,
// M_CHE, M_PAR, M_VAL (the recorded amount), and C_TIPO as the posting rule
// reads it: "3" for an amount recorded as a withdrawal, NULL for a deposit.
// To be used as a derived table or a part of a UNION ALL.
QString importedRevenueRows(const ImportedRowsOf& of);

}  // namespace vkd::ledger
