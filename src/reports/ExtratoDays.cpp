#include "reports/ExtratoDays.h"

#include "ledger/MonthRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <optional>

namespace vkd::reports::extrato {

std::vector<Day> statementDays(db::Connection& connection, const QString& company, const QString& bank,
                               const QDate& from, const QDate& to) {
    std::vector<Day> days;
    std::optional<ledger::MonthRow> row;
    int year = 0, month = 0;
    int seq = 0;
    for (QDate d = from; d.isValid() && d <= to; d = d.addDays(1)) {
        if (d.year() != year || d.month() != month) {
            year = d.year();
            month = d.month();
            row = ledger::loadMonthRow(connection, {company, bank, year, month});
        }
        Day day{d, ++seq, {}, {}, {}, {}};
        if (row) {
            const int e = d.day();
            day.opening = ledger::balanceAtEndOfDay(*row, e - 1);
            day.credits = row->deposits[size_t(e - 1)];
            day.debits = row->withdrawals[size_t(e - 1)];
            day.transfers = row->transfers[size_t(e - 1)];
        }
        days.push_back(day);
    }
    return days;
}

bool lockBank(db::Connection& connection, const QString& registry, const QString& bank) {
    db::Query q(connection);
    q.add(QStringLiteral("UPDATE VKDBANCO SET B_DE = B_DE WHERE B_EM = :EMP AND B_CO = :BAN"));
    q.bind(QStringLiteral("EMP"), registry).bind(QStringLiteral("BAN"), bank);
    return q.execute() > 0;
}

void deleteWorkRows(db::Connection& connection, const QString& registry, const QString& bank) {
    db::Query q(connection);
    q.add(QStringLiteral("DELETE FROM VKDEXTRATO_TEMP2 WHERE ET_EMP = :EMP AND ET_BAN = :BAN"));
    q.bind(QStringLiteral("EMP"), registry).bind(QStringLiteral("BAN"), bank);
    q.execute();
}

void insertWorkRow(db::Connection& connection, const QString& registry, const QString& bank, const Day& day) {
    db::Query q(connection);
    q.add(QStringLiteral("INSERT INTO VKDEXTRATO_TEMP2 (ET_EMP, ET_BAN, ET_DAT, ET_SEQ, ET_SIN, ET_CRE, ET_DEB, "
                         "ET_TRA, ET_SFI, ET_CHE, ET_SIT, ET_DOC, ET_HIS)"));
    q.add(QStringLiteral("VALUES (:EMP, :BAN, :DAT, :SEQ, :SIN, :CRE, :DEB, :TRA, :SFI, :CHE, :SIT, :DOC, :HIS)"));
    q.bind(QStringLiteral("EMP"), registry)
        .bind(QStringLiteral("BAN"), bank)
        .bind(QStringLiteral("DAT"), day.date)
        .bind(QStringLiteral("SEQ"), day.seq)
        .bind(QStringLiteral("SIN"), day.opening)
        .bind(QStringLiteral("CRE"), day.credits)
        .bind(QStringLiteral("DEB"), day.debits)
        .bind(QStringLiteral("TRA"), day.transfers)
        .bind(QStringLiteral("SFI"), day.closing())
        .bind(QStringLiteral("CHE"), QString())
        .bind(QStringLiteral("SIT"), QString())
        .bind(QStringLiteral("DOC"), QString())
        .bind(QStringLiteral("HIS"), QString());
    q.execute();
}

}  // namespace vkd::reports::extrato
