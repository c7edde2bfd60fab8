// The document integration beside the other feeds of a payment: two
// companies with the same codes, a payment settled or paid through the
// provisioned documents before it is integrated, in several orders with the
// recalculation between them. Each payment has one movement, in its own
// company's book and statement, and every day column is what its movements
// give.

#include "PaymentFeedsFixture.h"
#include "ledger/LedgerTexts.h"
#include "payables/DocumentIntegration.h"
#include "payables/PayablesTexts.h"
#include "payables/u_integra_documentos.h"
#include "reports/ExtratoRows.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "support/AnotherUser.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace vkd::test {
namespace {

namespace texts = payables::texts;

QString integrated(int posted, int found) { return texts::integracaoRealizada(posted, found); }

class DocumentIntegration : public PaymentFeedsTest {
protected:
    // "Integrar" for 12/03 on a new integration form of the company: what
    // the user was told.
    QStringList integrate(const char* company) {
        logInto(company);
        TT_integra_documentos form;
        showActive(form);
        messages->clear();
        typeDate(form.dat1, "12/03/2020");
        typeDate(form.dat2, "12/03/2020");
        click(form.carregar);
        click(form.integrar);
        return messages->texts();
    }
    // The sum of the movements `where` names.
    Money booked(const char* where) const {
        db::Query q(db());
        q.add(QStringLiteral("SELECT SUM(M_VAL) AS V FROM VKDCAIXA WHERE ") + QLatin1String(where));
        q.open();
        return q.fieldByName("V").asMoney();
    }
    // The lines of the company's statement of bank 341 on 12/03 that name
    // `document` (as the settlement's "B:" or alone).
    int statementLines(const char* company, const char* document) const {
        db::Query q(db());
        reports::extrato::openMovements(q, {company, kBank, kPaid, kPaid});
        int lines = 0;
        for (; !q.eof(); q.next()) {
            QString doc = q.fieldByName("M_DOC").asString().trimmed();
            if (doc.startsWith(QLatin1String("B:"))) doc = doc.mid(2);
            if (doc.section(QLatin1Char('/'), 0, 0) == QLatin1String(document)) ++lines;
        }
        return lines;
    }
};

TEST_F(DocumentIntegration, TwoCompaniesWithTheSameCodesEachIntegrateTheirOwnPayment) {
    // NF 500/1 of A-0001 under both companies, paid the same day from the
    // same bank and account, each company's payment typed into the register.
    typedPaid("001", "NF 500", "100.00");
    typedPaid("002", "NF 500", "70.00");
    EXPECT_EQ(integrate("001"), QStringList{integrated(1, 0)});
    EXPECT_EQ(integrate("002"), QStringList{integrated(1, 0)});

    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 500'"), 2);
    EXPECT_EQ(booked("M_VKD = 'NF 500'"), m("170.00"));
    for (const auto& [company, value] : {std::pair{"001", "100.00"}, std::pair{"002", "70.00"}}) {
        SCOPED_TRACE(company);
        EXPECT_EQ(movementsPaying(company, "NF 500"), 1);
        EXPECT_EQ(statementLines(company, "NF 500"), 1);
        EXPECT_EQ(withdrawn(company), m(value));
    }
    expectEveryDayColumnIsItsMovements();

    // Again: each company's payment is there, as its own.
    EXPECT_EQ(integrate("001"), QStringList{integrated(0, 1)});
    EXPECT_EQ(integrate("002"), QStringList{integrated(0, 1)});
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 500'"), 2);
}

TEST_F(DocumentIntegration, APaymentSettledAndThenIntegratedHasOneMovement) {
    insert(instalmentOf("001", "NF 700", "100.00"));
    settle("001", "NF 700");
    EXPECT_EQ(withdrawn("001"), m("100.00"));
    EXPECT_EQ(integrate("001"), QStringList{integrated(0, 1)});
    recalculate();
    EXPECT_EQ(movementsPaying("001", "NF 700"), 1);
    EXPECT_EQ(statementLines("001", "NF 700"), 1);
    EXPECT_EQ(withdrawn("001"), m("100.00"));

    // Company 002 pays its own NF 700/1 and integrates: 001's row gains
    // nothing.
    insert(instalmentOf("002", "NF 700", "100.00"));
    settle("002", "NF 700");
    EXPECT_EQ(integrate("002"), QStringList{integrated(0, 1)});
    recalculate();
    for (const char* company : {"001", "002"}) {
        SCOPED_TRACE(company);
        EXPECT_EQ(movementsPaying(company, "NF 700"), 1);
        EXPECT_EQ(statementLines(company, "NF 700"), 1);
        EXPECT_EQ(withdrawn(company), m("100.00"));
    }
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 700'"), 2);
    expectEveryDayColumnIsItsMovements();
}

// NF 900/1 of 100.00 with 150.00 of advances and NF 901/1 whose advances
// equal its value, paid on 12/03 from bank 341 on account 0301, beside an
// ordinary payment: only that one is posted, the other two are named.
TEST_F(DocumentIntegration, APaymentOfZeroOrLessIsLeftOutAndNamed) {
    for (const auto& [document, advances] : {std::pair{"NF 900", "150.00"}, std::pair{"NF 901", "100.00"}}) {
        ledger::DocumentRow r = instalmentOf("001", document, "100.00");
        r.advances = m(advances);
        r.status = "1";
        r.paid = kPaid;
        insert(r);
    }
    typedPaid("001", "NF 902", "80.00");

    EXPECT_EQ(integrate("001"),
              QStringList{texts::integracaoDeixada(1, 0, 2) + "\n" +
                          texts::documentoNaoIntegrado("NF 900", 1, kSupplier, texts::motivoLiquidoNaoPositivo) + "\n" +
                          texts::documentoNaoIntegrado("NF 901", 1, kSupplier, texts::motivoLiquidoNaoPositivo)});
    EXPECT_EQ(movementsPaying("001", "NF 900"), 0);
    EXPECT_EQ(movementsPaying("001", "NF 901"), 0);
    EXPECT_EQ(movementsPaying("001", "NF 902"), 1);
    EXPECT_EQ(withdrawn("001"), m("80.00"));
    EXPECT_EQ(countRows("VKDCAIXA", "M_VAL <= 0"), 0);
    recalculate();
    EXPECT_EQ(withdrawn("001"), m("80.00"));
    expectEveryDayColumnIsItsMovements();
}

TEST_F(DocumentIntegration, InEveryOrderOfTheFeedsEachPaymentHasOneMovementAndTheDayColumnsAreItsMovements) {
    enum Step { Settle, ProvisionedSettling, ProvisionedOnly, ReopenProvisioned, Integrate, Recalculate };
    struct Case {
        const char* name;
        bool typedPaid;  // paid in the register before the steps, else open
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"settled, integrated, recalculated, integrated", false, {Settle, Integrate, Recalculate, Integrate}},
        {"settled, recalculated, integrated, recalculated", false, {Settle, Recalculate, Integrate, Recalculate}},
        {"paid as provisioned, integrated, recalculated", false, {ProvisionedSettling, Integrate, Recalculate}},
        {"posted as provisioned with the instalment left open, settled, integrated",
         false,
         {ProvisionedOnly, Settle, Integrate, Recalculate}},
        {"typed paid, integrated, recalculated, integrated", true, {Integrate, Recalculate, Integrate}},
        {"typed paid, integrated, reopened as provisioned, settled, integrated",
         true,
         {Integrate, ReopenProvisioned, Recalculate, Settle, Integrate, Recalculate}},
    };
    // Company 001 pays 100.00 and 002 70.00 for NF 700/1 of the same
    // supplier, the same day, bank and account.
    const std::pair<const char*, const char*> payers[] = {{"001", "100.00"}, {"002", "70.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_DOC = 'NF 700'");
        exec("DELETE FROM VKDCAIXA WHERE M_DAT = :D", {{"D", kPaid}});
        exec("DELETE FROM VKDSALDO WHERE S_ANO = 2020");
        for (const auto& [company, value] : payers) {
            SCOPED_TRACE(company);
            if (c.typedPaid) typedPaid(company, "NF 700", value);
            else insert(instalmentOf(company, "NF 700", value));
            for (Step step : c.steps) {
                switch (step) {
                case Settle: settle(company, "NF 700"); break;
                case ProvisionedSettling: ASSERT_NO_FATAL_FAILURE(payProvisioned(company, "NF 700", "S")); break;
                case ProvisionedOnly: ASSERT_NO_FATAL_FAILURE(payProvisioned(company, "NF 700", "N")); break;
                case ReopenProvisioned: ASSERT_NO_FATAL_FAILURE(reopenProvisioned(company, "NF 700")); break;
                case Integrate: integrate(company); break;
                case Recalculate: recalculate(); break;
                }
            }
        }
        for (const auto& [company, value] : payers) {
            SCOPED_TRACE(company);
            EXPECT_EQ(readText("SELECT D_STA FROM VKDDOCUM WHERE D_EMP = :E AND D_DOC = 'NF 700'", {{"E", company}}),
                      "1");
            EXPECT_EQ(movementsPaying(company, "NF 700"), 1);
            EXPECT_EQ(statementLines(company, "NF 700"), 1);
            EXPECT_EQ(withdrawn(company), m(value));
        }
        expectEveryDayColumnIsItsMovements();
    }
}

TEST_F(DocumentIntegration, TwoUsersIntegratingOnePaymentAtOnceWriteItOnce) {
    typedPaid("001", "NF 500", "100.00");
    const std::vector<ledger::DocumentRow> listed{*ledger::DocumentRows(db()).load({"001", kSupplier, "NF 500", 1})};
    payables::IntegrationOutcome theirs, ours;
    // Their movement holds the address, not yet committed, as ours is
    // written: ours waits for it, then finds it.
    whileAnotherUserCommits(
        database().settings(), [&](db::Connection& other) { theirs = payables::integrateDocuments(listed, other); },
        [&] { ours = payables::integrateDocuments(listed); });
    EXPECT_EQ(theirs.posted, 1);
    EXPECT_EQ(ours.posted, 0);
    EXPECT_EQ(ours.found, 1);
    EXPECT_EQ(movementsPaying("001", "NF 500"), 1);
    EXPECT_EQ(withdrawn("001"), m("100.00"));
}

TEST_F(DocumentIntegration, AnInstalmentChangedSinceTheListingIsNotIntegrated) {
    typedPaid("001", "NF 500", "100.00");
    typedPaid("001", "NF 501", "20.00");
    TT_integra_documentos form;
    showActive(form);
    typeDate(form.dat1, "12/03/2020");
    typeDate(form.dat2, "12/03/2020");
    click(form.carregar);
    ASSERT_EQ(form.DBGrid1->rows(), 2);
    // Another user reopens NF 500/1 meanwhile.
    exec("UPDATE VKDDOCUM SET D_PAG = NULL, D_STA = '0' WHERE D_DOC = 'NF 500'");
    messages->clear();
    click(form.integrar);
    EXPECT_EQ(messages->texts(), QStringList{texts::alteradoPorOutro});
    EXPECT_EQ(countRows("VKDCAIXA", "M_DAT = :D", {{"D", kPaid}}), 0);
    EXPECT_TRUE(monthRows().empty());
    // Read again as it is now: only what is still paid, to be integrated.
    ASSERT_EQ(form.DBGrid1->rows(), 1);
    EXPECT_EQ(form.DBGrid1->row(0).text("D_DOC"), "NF 501");
    ASSERT_TRUE(form.integrar->isEnabled());
    click(form.integrar);
    EXPECT_EQ(messages->last(), integrated(1, 0));
}

TEST_F(DocumentIntegration, APaymentThatCannotBePostedRefusesTheRunWithNothingWritten) {
    struct Case {
        const char* name;
        std::function<void()> books;
        QString refusal;
    };
    const Case cases[] = {
        {"a closed month",
         [&] { exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_EMP = '001' AND C_ANO = 2020 AND C_MES = 3"); },
         ledger::texts::mesNaoAberto},
        {"an account the chart lacks",
         [&] { exec("UPDATE VKDDOCUM SET D_CON = '0399' WHERE D_DOC = 'NF 501'"); },
         texts::integracaoContaInvalida("0399", "NF 501", 1, kSupplier)},
        {"a transfer's pseudo-account",
         [&] { exec("UPDATE VKDDOCUM SET D_CON = '999T' WHERE D_DOC = 'NF 501'"); },
         texts::integracaoContaInvalida("999T", "NF 501", 1, kSupplier)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_DOC IN ('NF 500', 'NF 501')");
        exec("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_ANO = 2020");
        typedPaid("001", "NF 500", "100.00");
        typedPaid("001", "NF 501", "20.00");
        c.books();
        TT_integra_documentos form;
        showActive(form);
        typeDate(form.dat1, "12/03/2020");
        typeDate(form.dat2, "12/03/2020");
        click(form.carregar);
        messages->clear();
        click(form.integrar);
        EXPECT_EQ(messages->texts(), QStringList{c.refusal});
        EXPECT_EQ(countRows("VKDCAIXA", "M_DAT = :D", {{"D", kPaid}}), 0);
        EXPECT_TRUE(monthRows().empty());
        // The list stays, for another try.
        EXPECT_EQ(form.DBGrid1->rows(), 2);
        EXPECT_TRUE(form.integrar->isEnabled());
    }
}

}  // namespace
}  // namespace vkd::test
