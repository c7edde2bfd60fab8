// Several postings in one transaction: their day columns and competence date
// are written as the transaction commits, and the result is the one they
// would have given written one by one.

#include "PostingFixture.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "platform/db/Transaction.h"

using vkd::Money;
using vkd::db::Transaction;
using vkd::ledger::ColumnFamily;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingRefused;
using vkd::ledger::PostingService;
using vkd::test::PostingTest;

namespace {

const QDate kMarch10(2024, 3, 10);
const QDate kMarch12(2024, 3, 12);

class PostingBatch : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "1", 0, QDate(2024, 3, 1));
        monthState("001", 2024, 3, "AB");
    }
};

}  // namespace

TEST_F(PostingBatch, PostingsOfOneTransactionAddUpAsIfWrittenOneByOne) {
    PostingService posting;
    vkd::ledger::insertMonthRowIfMissing(db(), {"001", "237", 2024, 3}, money("50.00"));
    {
        Transaction tx;
        posting.Lanca_Movimento_Bancario(movement(kMarch12, "A", "10.00", ColumnFamily::DEP, "341"));
        posting.Lanca_Movimento_Bancario(movement(kMarch12, "B", "2.50", ColumnFamily::SAQ, "237"));
        const auto d = movement(kMarch12, "D", "4.00", ColumnFamily::DEP, "341");
        posting.Lanca_Movimento_Bancario(d);
        posting.Estorna_Movimento_Bancario(d.key(), d.amount, ColumnFamily::DEP);
        posting.Atualiza_Saldo_Dia("237", kMarch12, ColumnFamily::TRA, money("-7.00"));
        posting.Lanca_Movimento_Bancario(movement(kMarch10, "C", "1.25", ColumnFamily::DEP, "341"));
        // Nothing of the balances is written before the commit.
        EXPECT_EQ(column("S_DEP12", 2024, 3, "341"), std::nullopt);
        EXPECT_EQ(competence(), QDate(2024, 3, 1));
        tx.commit();
    }
    EXPECT_EQ(column("S_DEP12", 2024, 3, "341"), money("10.00"));
    EXPECT_EQ(column("S_DEP10", 2024, 3, "341"), money("1.25"));
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("2.50"));
    EXPECT_EQ(column("S_TRA12", 2024, 3, "237"), money("-7.00"));
    EXPECT_EQ(column("S_SAL", 2024, 3, "237"), money("50.00"));
    EXPECT_EQ(countRows("VKDSALDO"), 2);
    EXPECT_EQ(countRows("VKDCAIXA"), 3);
    // The last posting's date, though earlier than the one before it.
    EXPECT_EQ(competence(), kMarch10);
}

TEST_F(PostingBatch, ALaterPostingIsCheckedAgainstTheCompetenceDateAnEarlierOneSet) {
    exec("UPDATE CTBPARA2 SET G_ALR = '0', G_TOL = 1");
    PostingService posting;
    Transaction tx;
    posting.Lanca_Movimento_Bancario(movement(kMarch12, "A", "1.00"));
    QString refusal;
    try {
        posting.Lanca_Movimento_Bancario(movement(kMarch10, "B", "1.00"));
    } catch (const PostingRefused& e) {
        refusal = e.text();
    }
    EXPECT_EQ(refusal, vkd::ledger::texts::retroativoNaoPermitido);
    posting.Lanca_Movimento_Bancario(movement(QDate(2024, 3, 11), "C", "1.00"));
    tx.commit();
    EXPECT_EQ(competence(), QDate(2024, 3, 11));
    EXPECT_EQ(column("S_DEP11", 2024, 3), money("1.00"));
}

TEST_F(PostingBatch, WhatACallerUndidToASavepointIsNotWritten) {
    PostingService posting;
    Transaction tx;
    posting.Lanca_Movimento_Bancario(movement(kMarch10, "A", "3.00"));
    db().savepoint("OUTRO_PAGAMENTO");
    posting.Lanca_Movimento_Bancario(movement(kMarch12, "B", "5.00"));
    db().rollbackToSavepoint("OUTRO_PAGAMENTO");
    db().releaseSavepoint("OUTRO_PAGAMENTO");
    tx.commit();

    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(column("S_DEP10", 2024, 3), money("3.00"));
    EXPECT_EQ(column("S_DEP12", 2024, 3), Money());
    EXPECT_EQ(competence(), kMarch10);
}

TEST_F(PostingBatch, AReversalBeforeTheRowExistsStillSubtractsNothing) {
    // A movement whose month row another user deleted (the opening-balance
    // sheet can): its reversal finds no row, and a posting after it in the
    // same transaction creates the row with its own amount alone.
    vkd::schema::insertRow(db(), "VKDCAIXA",
                           {{"M_EMP", "001"}, {"M_DAT", kMarch10}, {"M_BAN", "001"}, {"M_CON", "0101"}, {"M_DOC", "OLD"},
                            {"M_DES", "ANTIGO"}, {"M_VAL", money("8.00")}, {"M_STA", "0"}, {"M_PAR", 0}, {"M_INTEG", "N"}});
    PostingService posting(PostingOptions::cheque());
    Transaction tx;
    posting.Estorna_Movimento_Bancario({"001", kMarch10, "001", "0101", "OLD", 0}, money("8.00"), ColumnFamily::DEP);
    posting.Lanca_Movimento_Bancario(movement(kMarch10, "NEW", "2.00"));
    tx.commit();
    EXPECT_EQ(column("S_DEP10", 2024, 3), money("2.00"));
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
}
