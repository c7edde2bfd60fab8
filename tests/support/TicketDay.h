#pragma once

// A day of the ticket office brought into the book as users bring it: the
// office and its detail lines in the ticket-office module's tables, then the
// import through the service the form calls. Header only: the libraries it
// calls are linked by the tests that include it.

#include "ledger/PostingService.h"
#include "platform/core/Money.h"
#include "revenues/TicketOffice.h"
#include "schema/DemoRows.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vkd::test {

struct TicketLine {
    const char* account;  // D_CON
    const char* amount;   // D_VLR
    const char* text = "LINHA";
};

// Office `office` depositing into `bank`, every account admitted; its lines
// of `date` for `company`, numbered from 1; then the import of that day.
inline revenues::ticket::ImportCounts importTicketDay(db::Connection& connection, const QString& company,
                                                     const QDate& date, const QString& office, const QString& bank,
                                                     const std::vector<TicketLine>& lines) {
    schema::Row agent{{"A_COD", office}, {"P_BANCO", bank}};
    for (int i = 1; i <= 12; ++i) agent.push_back({QStringLiteral("P_SN%1").arg(i), "S"});
    schema::insertRow(connection, "BILAGENT", agent);
    int seq = 0;
    for (const TicketLine& l : lines)
        schema::insertRow(connection, "BILDETALHES",
                          {{"D_EMP", company}, {"D_DAT", date}, {"D_BIL", office}, {"D_CON", l.account},
                           {"D_SEQ", ++seq}, {"D_TIP", 1}, {"D_OBS", ""}, {"D_DES", l.text},
                           {"D_VLR", Money::parseOrThrow(QString::fromLatin1(l.amount))}});
    ledger::PostingService posting(ledger::PostingOptions::ticketOffice(), connection);
    return revenues::ticket::importDay(posting, company, date,
                                       revenues::ticket::dayLines(connection, {company, date, office, office}));
}

}  // namespace vkd::test
