// Every feed of the movement book on one day, bank and account, in several
// orders with the recalculation between them: the receivables' invoice and
// voucher of one number, included and excluded; a payment of two companies
// with the same codes, settled, paid or reopened through the provisioned
// documents and integrated; the ticket office's day, imported and reversed.
// Each receipt and payment has one movement while it stands (none once taken
// back), and the recalculation finds every day column as the postings left it.

#include "payables/PaymentFeedsFixture.h"

#include "ledger/PostingService.h"
#include "ledger/RevenueRows.h"
#include "payables/DocumentIntegration.h"
#include "revenues/Receivables.h"
#include "revenues/ReceivablesPosting.h"
#include "revenues/TicketOffice.h"

namespace vkd::test {
namespace {

namespace receivables = revenues::receivables;
namespace ticket = revenues::ticket;

const char* const kDocument = "NF 700";
const char* const kOffice = "000077";

enum Step {
    IncludeInvoice,
    ExcludeInvoice,
    IncludeVoucher,
    ExcludeVoucher,
    Settle,
    ProvisionedSettling,  // "&Baixa Doc" with the instalment marked paid
    ProvisionedOnly,      // "&Baixa Doc" with the instalment left open
    ReopenProvisioned,    // "&Reabrir Doc"
    Integrate,
    ImportTickets,
    ReverseTickets,
    Recalculate,
};

// What the book holds once the steps so far are done, by the rule: one
// movement for each receipt and payment that stands.
struct Standing {
    bool invoice = false;
    bool voucher = false;
    bool tickets = false;
    bool paid = false;          // the instalment (D_STA "1")
    bool paymentMoved = false;  // its movement in the book

    void after(Step step) {
        switch (step) {
        case IncludeInvoice: invoice = true; break;
        case ExcludeInvoice: invoice = false; break;
        case IncludeVoucher: voucher = true; break;
        case ExcludeVoucher: voucher = false; break;
        case Settle:
        case ProvisionedSettling: paid = paymentMoved = true; break;
        case ProvisionedOnly: paymentMoved = true; break;
        case ReopenProvisioned: paid = paymentMoved = false; break;
        case Integrate: paymentMoved = paymentMoved || paid; break;
        case ImportTickets: tickets = true; break;
        case ReverseTickets: tickets = false; break;
        case Recalculate: break;
        }
    }
};

class EveryFeed : public PaymentFeedsTest {
protected:
    void SetUp() override {
        PaymentFeedsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Invoice 1234/1 of 100.00 and voucher 1234/1 of 50.00, both paid on
        // 03/03 into bank 341 on account 0101.
        row("PROFATUR", {{"F_EMP", "001"}, {"F_NUM", 1234}, {"F_PAR", 1}, {"F_NF", 1234}, {"F_CLI", "000101"},
                         {"F_END", 1}, {"F_FOR", "01"}, {"F_CON", "01"}, {"F_VLR", m("100.00")}, {"F_JUR", Money()},
                         {"F_DSC", Money()}, {"F_PAG", d("03/03/2020")}, {"F_BANCO", kBank}, {"F_CONTA", "0101"},
                         {"F_PEDIDO", 0}, {"F_OBRA", 0}});
        row("PROFATUR_VALE", {{"FV_EMP", "001"}, {"FV_NUM", 1234}, {"FV_PAR", 1}, {"FV_CLI", "000101"},
                              {"FV_VLR", m("50.00")}, {"FV_JUR", Money()}, {"FV_DSC", Money()},
                              {"FV_PAG", d("03/03/2020")}, {"FV_BANCO", kBank}, {"FV_CONTA", "0101"}});
        // The office's day: passenger revenue of 245.00 handed to bank 341,
        // fuel of 18.00 paid out of it.
        schema::Row office{{"A_COD", kOffice}, {"P_BANCO", kBank}};
        for (int i = 1; i <= 12; ++i) office.push_back({QStringLiteral("P_SN%1").arg(i), "S"});
        row("BILAGENT", office);
        const std::pair<const char*, const char*> lines[] = {{"0103", "245.00"}, {"0301", "18.00"}};
        int seq = 0;
        for (const auto& [account, value] : lines)
            row("BILDETALHES", {{"D_EMP", "001"}, {"D_DAT", kPaid}, {"D_BIL", kOffice}, {"D_CON", account},
                                {"D_SEQ", ++seq}, {"D_TIP", 1}, {"D_OBS", ""}, {"D_DES", "LINHA"},
                                {"D_VLR", m(value)}});
    }

    // "&Incluir" or "&Excluir" of the receivables' list paid 01/03 to 05/03,
    // posted on 12/03, as the form calls them.
    void receivablesOf(receivables::Origin origin, bool include) {
        ASSERT_NO_FATAL_FAILURE(logInto("001"));
        const auto list =
            receivables::paidInstalments(db(), {origin, "001", d("01/03/2020"), d("05/03/2020"), "", ""});
        ASSERT_EQ(list.size(), 1u);
        ledger::PostingService posting(ledger::PostingOptions::receivables(), db());
        const receivables::Counts counts = include ? receivables::integrate(posting, "001", kPaid, list)
                                                   : receivables::remove(posting, "001", kPaid, list);
        EXPECT_TRUE(counts.refused.empty());
        EXPECT_EQ(counts.done + counts.skipped, 1);
    }

    void tickets(bool import) {
        ASSERT_NO_FATAL_FAILURE(logInto("001"));
        ledger::PostingService posting(ledger::PostingOptions::ticketOffice(), db());
        if (import) {
            const ticket::ImportCounts counts =
                ticket::importDay(posting, "001", kPaid, ticket::dayLines(db(), {"001", kPaid, kOffice, kOffice}));
            EXPECT_EQ(counts.revenueRows + counts.bankRows, 2);
        } else {
            EXPECT_EQ(ticket::reverseDay(posting, "001", kPaid), 2);
        }
    }

    std::optional<ledger::DocumentRow> payment(const char* company) const {
        return ledger::DocumentRows(db()).load({company, kSupplier, kDocument, 1});
    }

    // The integration of 12/03 over the company's payment, when the list
    // holds it (paid that day).
    void integrate(const char* company) {
        ASSERT_NO_FATAL_FAILURE(logInto(company));
        const auto paid = payment(company);
        ASSERT_TRUE(paid);
        if (paid->paid != kPaid) return;
        payables::integrateDocuments({*paid}, db());
    }
    // "&Recalcular" of every month row of 2020 changes none of them.
    void recalculateChangingNothing() {
        const QString before = balances();
        recalculate();
        EXPECT_EQ(balances(), before);
    }
    // The deposits of 12/03 on bank 341 in the company's month row.
    Money deposited(const char* company) const {
        const auto stored = ledger::loadMonthRow(db(), {company, kBank, 2020, 3});
        return stored ? stored->deposits[kPaid.day() - 1] : Money();
    }
    // The movements of company 001 on 12/03 that are the receipt 1234/1 of
    // `value` (under its own document or the one that tells it apart).
    qint64 receiptMovements(const char* value) const {
        return countRows("VKDCAIXA", "M_EMP = '001' AND M_DAT = :D AND M_BAN = :B AND M_DOC LIKE '1234/1%' AND M_VAL = :V",
                         {{"D", kPaid}, {"B", kBank}, {"V", m(value)}});
    }
    qint64 importRows() const {
        return countRows("VKDCAIXA", "M_EMP = '001' AND M_DAT = :D AND M_PAR = :P",
                         {{"D", kPaid}, {"P", ledger::kImportInstalment}});
    }
};

TEST_F(EveryFeed, InEveryOrderEachReceiptAndPaymentHasOneMovementAndTheRecalculationChangesNoDayColumn) {
    struct Case {
        const char* name;
        bool typedPaid;  // the payment typed into the register as paid 12/03, else open
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"receipts, settlement, integration, tickets, recalculation, the feeds again",
         false,
         {IncludeInvoice, IncludeVoucher, Settle, Integrate, ImportTickets, Recalculate, Integrate, IncludeInvoice,
          IncludeVoucher, Recalculate}},
        {"tickets first, voucher before invoice, the voucher taken out after a settlement",
         false,
         {ImportTickets, IncludeVoucher, Recalculate, IncludeInvoice, Settle, ExcludeVoucher, Recalculate, Integrate,
          Recalculate}},
        {"paid as provisioned among the receipts, the tickets reversed and imported again",
         false,
         {IncludeInvoice, ProvisionedSettling, ImportTickets, Integrate, Recalculate, ReverseTickets, IncludeVoucher,
          Recalculate, ImportTickets, Integrate, Recalculate}},
        {"typed paid and integrated, reopened as provisioned, settled; the receipts in and out",
         true,
         {Integrate, IncludeInvoice, IncludeVoucher, ReopenProvisioned, Recalculate, ExcludeInvoice, Settle, Integrate,
          ImportTickets, ExcludeVoucher, IncludeInvoice, Recalculate}},
        {"provisioned with the instalment open, then settled; tickets and voucher taken back",
         false,
         {ProvisionedOnly, ImportTickets, IncludeVoucher, Settle, Integrate, Recalculate, ReverseTickets,
          ExcludeVoucher, Recalculate, Integrate}},
        {"recalculated first, everything in, everything taken back but the payment",
         false,
         {Recalculate, ImportTickets, IncludeInvoice, Settle, IncludeVoucher, Integrate, Recalculate, ExcludeInvoice,
          ReverseTickets, ExcludeVoucher, Recalculate, Integrate}},
    };
    // Company 001 pays 100.00 and 002 70.00 for NF 700/1 of one supplier, on
    // one day, bank and account.
    const std::pair<const char*, const char*> payers[] = {{"001", "100.00"}, {"002", "70.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_DOC = :D", {{"D", kDocument}});
        exec("DELETE FROM VKDCAIXA WHERE M_DAT = :D", {{"D", kPaid}});
        for (const char* table : {"VKDRECINT", "VKDBILDEP"}) exec(QStringLiteral("DELETE FROM ") + table);
        exec("DELETE FROM VKDSALDO WHERE S_ANO = 2020");
        for (const auto& [company, value] : payers) {
            ledger::DocumentRow r = instalmentOf(company, kDocument, value);
            if (c.typedPaid) {
                r.status = "1";
                r.paid = kPaid;
            }
            insert(r);
        }
        Standing standing;
        standing.paid = c.typedPaid;
        for (std::size_t n = 0; n < c.steps.size(); ++n) {
            const Step step = c.steps[n];
            SCOPED_TRACE(testing::Message() << "step " << n + 1);
            switch (step) {
            case IncludeInvoice: receivablesOf(receivables::Origin::Invoices, true); break;
            case ExcludeInvoice: receivablesOf(receivables::Origin::Invoices, false); break;
            case IncludeVoucher: receivablesOf(receivables::Origin::Vouchers, true); break;
            case ExcludeVoucher: receivablesOf(receivables::Origin::Vouchers, false); break;
            case ImportTickets: tickets(true); break;
            case ReverseTickets: tickets(false); break;
            case Recalculate: recalculateChangingNothing(); break;
            default:
                for (const auto& [company, value] : payers) {
                    SCOPED_TRACE(company);
                    switch (step) {
                    case Settle: ASSERT_NO_FATAL_FAILURE(settle(company, kDocument)); break;
                    case ProvisionedSettling: ASSERT_NO_FATAL_FAILURE(payProvisioned(company, kDocument, "S")); break;
                    case ProvisionedOnly: ASSERT_NO_FATAL_FAILURE(payProvisioned(company, kDocument, "N")); break;
                    case ReopenProvisioned: ASSERT_NO_FATAL_FAILURE(reopenProvisioned(company, kDocument)); break;
                    case Integrate: ASSERT_NO_FATAL_FAILURE(integrate(company)); break;
                    default: break;
                    }
                }
            }
            ASSERT_FALSE(HasFatalFailure());
            standing.after(step);
        }

        EXPECT_EQ(receiptMovements("100.00"), standing.invoice ? 1 : 0);
        EXPECT_EQ(receiptMovements("50.00"), standing.voucher ? 1 : 0);
        EXPECT_EQ(countRows("VKDRECINT"), int(standing.invoice) + int(standing.voucher));
        EXPECT_EQ(importRows(), standing.tickets ? 2 : 0);
        EXPECT_EQ(countRows("VKDBILDEP"), standing.tickets ? 2 : 0);
        const Money receipts = (standing.invoice ? m("100.00") : Money()) + (standing.voucher ? m("50.00") : Money());
        EXPECT_EQ(deposited("001"), receipts + (standing.tickets ? m("245.00") : Money()));
        for (const auto& [company, value] : payers) {
            SCOPED_TRACE(company);
            EXPECT_EQ(readText("SELECT D_STA FROM VKDDOCUM WHERE D_EMP = :E AND D_DOC = :D",
                               {{"E", company}, {"D", kDocument}}),
                      standing.paid ? "1" : "0");
            EXPECT_EQ(movementsPaying(company, kDocument), standing.paymentMoved ? 1 : 0);
            const Money fuel = QLatin1String(company) == QLatin1String("001") && standing.tickets ? m("18.00") : Money();
            EXPECT_EQ(withdrawn(company), (standing.paymentMoved ? m(value) : Money()) + fuel);
        }
        // The import's rows count by their records.
        expectEveryDayColumnIsItsMovements();
        recalculateChangingNothing();
    }
}

}  // namespace
}  // namespace vkd::test
