// The pure rules of the ticket-office import and the receivables
// integration: documents, descriptions, card fee codes, switches.

#include "revenues/Receivables.h"
#include "revenues/TicketOffice.h"

#include <gtest/gtest.h>

namespace {

namespace ticket = vkd::revenues::ticket;
namespace receivables = vkd::revenues::receivables;

// The first two digits of a code are the kind and the brand: kind 7 with brand "2" gives "722.50".
// What follows them differs from pair to pair, so it can't be derived from them. An unlisted
// brand, an empty one, or a kind such as 1 or 8 yields an empty code.
TEST(TicketOfficeRules, CardFeeCodes) {
    struct Case {
        int kind;
        const char* brand;
        const char* code;
    };
    const Case cases[] = {{7, "2", "722.50"}, {6, "4", "643.20"}, {6, "0", "602.20"}, {7, "1", "713.20"},
                          {6, "3", "633.50"}, {6, "9", ""},       {7, "", ""},        {1, "2", ""},
                          {8, "4", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ticket::cardFeeCode(c.kind, QString::fromLatin1(c.brand)), QString::fromLatin1(c.code))
            << c.kind << " " << c.brand;
}

TEST(TicketOfficeRules, DocumentsAndDescriptions) {
    EXPECT_EQ(ticket::documentOf("000012", 3), "B000012-3");
    // The number after the dash is neither padded nor cut, so four digits lengthen the document.
    EXPECT_EQ(ticket::documentOf("000012", 1234), "B000012-1234");

    const QString longText = QString(45, QLatin1Char('X'));
    EXPECT_EQ(ticket::bankDescription(longText).size(), 40);
    // Outer blanks go before the full stop is put in front.
    EXPECT_EQ(ticket::bankDescription("  SAIDA  "), ".SAIDA");
    EXPECT_EQ(ticket::classification(6), "CARTAO DE CRÉDITO");
    // A kind without a classification gives an empty text, not an error.
    EXPECT_EQ(ticket::classification(5), "");
    EXPECT_EQ(ticket::classification(17), "");
}

TEST(TicketOfficeRules, TheLastPairNamingTheAccountDecides) {
    ticket::OfficeSwitches s;
    s.account[1] = "0103";  // P_REC2
    s.on[1] = "S";
    s.account[8] = "0103";  // P_DES5, with P_SN9
    // Entries 1 and 8 both name 0103 and disagree. The later one holds "N", so the "S" of entry 1
    // no longer counts.
    s.on[8] = "N";
    s.account[5] = "0301";  // P_DES6
    s.on[5] = "S";
    EXPECT_FALSE(ticket::admits(s, "0103"));
    EXPECT_TRUE(ticket::admits(s, "0301"));
    EXPECT_TRUE(ticket::admits(s, "0999"));  // named by no pair
    s.on[8] = "s";  // only "S" admits
    EXPECT_FALSE(ticket::admits(s, "0103"));
}

TEST(ReceivablesRules, DocumentDescriptionAndClientCompany) {
    EXPECT_EQ(receivables::documentOf(1234, 2), "1234/2");
    const QString d = receivables::descriptionOf(1234, 2, "PREFEITURA MUNICIPAL DE SERRA ALTA DO NORTE");
    // The prefix "FATURA: 1234/2 " takes 15 of the 40 characters, which leaves 25 for the client's
    // name.
    EXPECT_EQ(d, "FATURA: 1234/2 PREFEITURA MUNICIPAL DE S");
    EXPECT_EQ(d.size(), 40);
    EXPECT_EQ(receivables::descriptionOf(7, 1, "ANA"), "FATURA: 7/1 ANA");
    EXPECT_EQ(receivables::clientCompany("002", "001"), "002");
    // A company of blanks counts as missing, just like an empty one, and the second argument takes
    // its place.
    EXPECT_EQ(receivables::clientCompany("   ", "001"), "001");
    EXPECT_EQ(receivables::clientCompany("", "001"), "001");
}

}  // namespace
