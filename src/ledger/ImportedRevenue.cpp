#include "ledger/ImportedRevenue.h"

#include "ledger/AccountType.h"
#include "ledger/RevenueRows.h"

namespace vkd::ledger {

QString importedRevenueRows(const ImportedRowsOf& of) {
    // Read from the company's movements of the period, each record found by
    // its whole key: a record looking for its row would scan the day's "REC"
    // rows once per record. The pseudo-bank and the import's instalment are
    // written in, not bound: the server then plans for the day's many "REC"
    // rows, not for an average bank.
    QString sql = QStringLiteral(
                      "SELECT M.M_EMP, M.M_DAT, R.BD_SBAN AS M_BAN, M.M_CON, M.M_DOC, M.M_DES, M.M_FOR, M.M_STA,"
                      " M.M_CHE, M.M_PAR, R.BD_VAL AS M_VAL, CASE WHEN R.BD_COL LIKE 'S_SAQ%' THEN '%1' END AS C_TIPO"
                      " FROM VKDCAIXA M JOIN VKDBILDEP R"
                      " ON R.BD_EMP = M.M_EMP AND R.BD_DAT = M.M_DAT AND R.BD_DOC = M.M_DOC"
                      " WHERE M.M_EMP = %2 AND M.M_DAT >= %3 AND M.M_DAT <= %4 AND M.M_BAN = '%5' AND M.M_PAR = %6"
                      // The records' own period besides: PostgreSQL does not carry the
                      // range over the join, and would read every record the company had.
                      " AND R.BD_SEMP = %2 AND R.BD_DAT >= %3 AND R.BD_DAT <= %4")
                      .arg(kExpenseType, of.company, of.from, of.to, kRevenueBank)
                      .arg(kImportInstalment);
    if (!of.bank.isEmpty()) sql += QStringLiteral(" AND R.BD_SBAN = ") + of.bank;
    return sql;
}

}  // namespace vkd::ledger
