/*
 * Seeds sample rows for the ticket-office and billing tables, all through insertRow on the
 * caller's connection. siblingDemoRows is the entry point and runs ticketOffices, then billing;
 * the two write to different tables and pass nothing to each other. Every date comes from
 * firstOfMonth, so the rows fall in the running month and never after today.
 */
#include "schema/DemoRows.h"
#include "schema/revenues/Revenues.h"

#include "platform/core/Clock.h"
#include "platform/core/Money.h"

#include <QDate>

namespace vkd::schema::revenues {

namespace {

Money amount(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Reads the clock on each call instead of using a fixed date: loaded on 17 May, the rows are dated
// 1 May.
QDate firstOfMonth() {
    const QDate today = vkd::now().date();
    return QDate(today.year(), today.month(), 1);
}

void ticketOffices(db::Connection& c) {
    // Office 000012 deposits into bank 001; its passenger revenue (0103) is a
    // revenue account, its card receipts (0102) go to the bank, fuel (0301)
    // leaves it; 9002 and 9004 are the module's own totals, never imported.
    Row office{{"A_COD", "000012"}, {"A_DES", "RODOVIARIA CENTRAL"}, {"P_BANCO", "001"},
               {"P_REC1", "0103"},  {"P_REC2", "0102"},             {"P_REC3", ""},
               {"P_REC4", ""},      {"P_DES1", "0301"}};
    for (int i = 2; i <= 8; ++i) office.push_back({QStringLiteral("P_DES%1").arg(i), QString()});
    // The twelve switches follow the account slots, four P_REC and then eight P_DES, so S at 1, 2
    // and 5 admits the three filled accounts: 0103, 0102 and 0301.
    for (int i = 1; i <= 12; ++i) office.push_back({QStringLiteral("P_SN%1").arg(i), i <= 2 || i == 5 ? "S" : "N"});
    insertRow(c, "BILAGENT", office);

    struct Line {
        // Last part of the key D_EMP, D_DAT, D_BIL, D_SEQ. The lines share the other three values,
        // so each needs its own number.
        int seq;
        const char* account;
        int kind;
        const char* brand;
        const char* text;
        const char* value;
    };
    // The two totals are typed in, not computed, and have to agree with the lines above them: 9004
    // is 830.00 + 412.50 = 1242.50, and 9002 is 2450.00 + 1242.50 - 180.00 = 3512.50.
    const Line lines[] = {
        {1, "0103", 1, "", "PASSAGENS VENDIDAS GUICHE 1", "2450.00"},
        {2, "0102", 6, "4", "CARTAO DE CREDITO BANDEIRA 4", "830.00"},
        {3, "0102", 7, "2", "CARTAO DE DEBITO BANDEIRA 2", "412.50"},
        {4, "0301", 10, "", "SAIDA DE CAIXA - COMBUSTIVEL", "180.00"},
        {5, "9002", 4, "", "TOTAL DO CAIXA", "3512.50"},
        {6, "9004", 4, "", "TOTAL DE CARTOES", "1242.50"},
    };
    for (const Line& l : lines)
        insertRow(c, "BILDETALHES",
                  {{"D_EMP", "001"}, {"D_DAT", firstOfMonth()}, {"D_BIL", "000012"}, {"D_CON", l.account},
                   {"D_SEQ", l.seq}, {"D_TIP", l.kind}, {"D_OBS", l.brand}, {"D_DES", l.text},
                   {"D_VLR", amount(l.value)}});
}

void billing(db::Connection& c) {
    insertRow(c, "PROPARAM", {{"P_EMP", "001"}, {"P_EMP_ORIGEM", ""}});
    insertRow(c, "PROCLIEN", {{"C_EMP", "001"}, {"C_COD", "000101"}, {"C_DES", "PREFEITURA MUNICIPAL DE SERRA ALTA"}});
    insertRow(c, "PROCLIEN", {{"C_EMP", "001"}, {"C_COD", "000102"}, {"C_DES", "COLEGIO SANTA LUZIA"}});
    struct Invoice {
        int number;
        int instalment;
        const char* client;
        const char* value;
        const char* interest;
        const char* discount;
    };
    // The client codes have to match the PROCLIEN rows inserted above.
    const Invoice invoices[] = {{1201, 1, "000101", "5400.00", "0.00", "0.00"},
                                {1202, 2, "000102", "1250.00", "12.50", "5.00"}};
    for (const Invoice& f : invoices)
        insertRow(c, "PROFATUR",
                  {{"F_EMP", "001"}, {"F_NUM", f.number}, {"F_PAR", f.instalment}, {"F_NF", f.number},
                   {"F_CLI", f.client}, {"F_END", 1}, {"F_DAT", firstOfMonth()}, {"F_FOR", "01"}, {"F_CON", "01"},
                   {"F_VLR", amount(f.value)}, {"F_VEN", firstOfMonth()}, {"F_SIT", "P"}, {"F_PAG", firstOfMonth()},
                   {"F_JUR", amount(f.interest)}, {"F_DSC", amount(f.discount)}, {"F_BANCO", "237"},
                   {"F_CONTA", "0101"}, {"F_PEDIDO", 0}, {"F_OBRA", 0}});
    // A voucher invoice of the first invoice's number, paid into the same
    // bank and account: two receipts, two movements.
    insertRow(c, "PROFATUR_VALE",
              {{"FV_EMP", "001"}, {"FV_NUM", 1201}, {"FV_PAR", 1}, {"FV_CLI", "000102"}, {"FV_VLR", amount("640.00")},
               {"FV_JUR", Money()}, {"FV_DSC", Money()}, {"FV_PAG", firstOfMonth()}, {"FV_BANCO", "237"},
               {"FV_CONTA", "0101"}});
}

}  // namespace

void siblingDemoRows(db::Connection& c) {
    ticketOffices(c);
    billing(c);
}

}  // namespace vkd::schema::revenues
