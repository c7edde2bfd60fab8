/*
 * Stores the rows of a printed cash-flow grid in a work table and reads them back as report rows.
 * writePrintRows replaces what the user had there for the company, within one transaction;
 * readPrintRows fetches the rows of one month in the order they were written. Both rely on the
 * same key and on eight label and value pairs per row.
 */
#include "revenues/CashFlowPrint.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace vkd::revenues {

namespace {

// Pairs count from 0 to 7: pair 3 is F_CP3_D with its value in F_CP3_V. The names serve as table
// columns and as keys of the report row.
QString labelColumn(int pair) { return QStringLiteral("F_CP%1_D").arg(pair); }
QString valueColumn(int pair) { return QStringLiteral("F_CP%1_V").arg(pair); }

}  // namespace

void writePrintRows(db::Connection& connection, const PrintKey& key, const std::vector<PrintRow>& rows) {
    db::Transaction transaction(connection);
    {
        db::Query q(connection);
        // Month and year are not in the condition, so writing one month also removes the user's
        // rows of any other month for that company.
        q.add(QStringLiteral("DELETE FROM VKDFLUXOCAIXA_TEMP WHERE F_EMP = :EMP AND F_USU = :USU"));
        q.bind(QStringLiteral("EMP"), key.company).bind(QStringLiteral("USU"), key.user);
        q.execute();
    }
    QString columns = QStringLiteral(":EMP, :USU, :MES, :ANO, :SEQ");
    // The INSERT names no columns, so these 5 + 16 = 21 values must stand in the table's own
    // column order: the key, the sequence, then D0, V0 up to D7, V7.
    for (int p = 0; p < 8; ++p) columns += QStringLiteral(", :D%1, :V%1").arg(p);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        db::Query q(connection);
        q.add(QStringLiteral("INSERT INTO VKDFLUXOCAIXA_TEMP VALUES (") + columns + QLatin1Char(')'));
        q.bind(QStringLiteral("EMP"), key.company).bind(QStringLiteral("USU"), key.user);
        q.bind(QStringLiteral("MES"), key.month).bind(QStringLiteral("ANO"), key.year);
        // The row's index, from 0, is what readPrintRows sorts by to restore the grid's order.
        q.bind(QStringLiteral("SEQ"), int(r));
        for (int p = 0; p < 8; ++p) {
            q.bind(QStringLiteral("D%1").arg(p), rows[r][p].label);
            q.bind(QStringLiteral("V%1").arg(p), rows[r][p].value);
        }
        q.execute();
    }
    // The delete and the inserts take effect together here; with no rows given, the user's old
    // ones are just removed.
    transaction.commit();
}

std::vector<report::Row> readPrintRows(db::Connection& connection, const PrintKey& key) {
    db::Query q(connection);
    q.add(QStringLiteral("SELECT * FROM VKDFLUXOCAIXA_TEMP"));
    q.add(QStringLiteral("WHERE F_EMP = :EMP AND F_USU = :USU AND F_MES = :MES AND F_ANO = :ANO"));
    q.add(QStringLiteral("ORDER BY F_EMP, F_USU, F_MES, F_ANO, F_SEQ"));
    q.bind(QStringLiteral("EMP"), key.company).bind(QStringLiteral("USU"), key.user);
    q.bind(QStringLiteral("MES"), key.month).bind(QStringLiteral("ANO"), key.year);
    q.open();
    std::vector<report::Row> rows;
    for (; !q.eof(); q.next()) {
        report::Row row;
        row.insert(QStringLiteral("F_SEQ"), q.fieldByName(QStringLiteral("F_SEQ")).asInt());
        for (int p = 0; p < 8; ++p) {
            row.insert(labelColumn(p), q.fieldByName(labelColumn(p)).asString());
            row.insert(valueColumn(p), report::moneyValue(q.fieldByName(valueColumn(p)).asMoney()));
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace vkd::revenues
