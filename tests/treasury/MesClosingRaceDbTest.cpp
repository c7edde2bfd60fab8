// A month closing and a posting into that month at the same moment, each on
// its own connection: the posting either lands before the closing reads the
// balances, and is carried, or comes after it and is refused.

#include "ledger/PostingFixture.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "treasury/MonthCarry.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using vkd::Money;
using vkd::db::Connection;
using vkd::db::Transaction;
using vkd::test::PostingTest;
using vkd::treasury::closeMonth;
using vkd::ledger::PostingRefused;
using vkd::ledger::PostingService;

namespace {

using namespace std::chrono_literals;

const QDate kMarch15(2024, 3, 15);
const vkd::treasury::CarryRule kRule{"001", "001", false};

class ClosingRace : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        parameters("001", "1", 0, QDate(2024, 3, 1));
        monthState("001", 2024, 3, "AB");
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "001"}});
        vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3}, money("100.00"));
    }
    QString stateOf(int month) const {
        return readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = :M", {{"M", month}});
    }
};

TEST_F(ClosingRace, APostingInProgressIsWaitedForAndCarried) {
    Connection& poster = openConnection();
    PostingService posting(vkd::ledger::PostingOptions::fullRule(), poster);
    auto tx = std::make_unique<Transaction>(poster);
    posting.Lanca_Movimento_Bancario(movement(kMarch15, "RACE-1", "25.00"));

    // The closing starts while the posting is checked but not committed.
    std::atomic<bool> closed{false};
    QString failure;
    std::thread closing([&] {
        try {
            Connection c(database().settings());
            c.connect();
            closeMonth(c, kRule, {2024, 3});
            closed = true;
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(closed) << "the closing did not wait for the posting";
    tx->commit();
    closing.join();

    EXPECT_EQ(failure, "");
    EXPECT_EQ(stateOf(3), "FE");
    EXPECT_EQ(column("S_SAL", 2024, 4), money("125.00"));
}

TEST_F(ClosingRace, APostingAfterTheClosingsChangeIsRefused) {
    Connection& poster = openConnection();
    std::latch changed(2);
    QString failure;
    std::thread closing([&] {
        try {
            Connection c(database().settings());
            c.connect();
            Transaction tx(c);
            closeMonth(c, kRule, {2024, 3});
            changed.arrive_and_wait();
            std::this_thread::sleep_for(300ms);  // the posting starts meanwhile
            tx.commit();
        } catch (const std::exception& e) {
            changed.count_down();
            failure = QString::fromUtf8(e.what());
        }
    });
    changed.arrive_and_wait();

    QString refusal;
    try {
        PostingService(vkd::ledger::PostingOptions::fullRule(), poster)
            .Lanca_Movimento_Bancario(movement(kMarch15, "RACE-2", "25.00"));
    } catch (const PostingRefused& e) {
        refusal = e.text();
    }
    closing.join();

    EXPECT_EQ(failure, "");
    EXPECT_EQ(refusal, vkd::ledger::texts::mesNaoAberto);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(column("S_DEP15", 2024, 3), Money());
    EXPECT_EQ(column("S_SAL", 2024, 4), money("100.00"));
}

}  // namespace
