// A month closing and a posting into that month at the same moment, each on
// its own connection: the posting either lands before the closing reads the
// balances, and is carried, or comes after it and is refused. Every poster
// that adds to a month row is waited for, those that run no open-month check
// (the receivables, the ticket-office import) too.

#include "ledger/PostingFixture.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "revenues/Receivables.h"
#include "revenues/ReceivablesPosting.h"
#include "revenues/TicketOffice.h"
#include "treasury/MonthCarry.h"

#include <atomic>
#include <chrono>
#include <functional>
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
        // The receipts' inflow account.
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0101"}, {"C_DE", "RECEITAS"}, {"C_TIPO", "1"}});
        vkd::test::registerAccounts(db(), {"0103"}, "1");
        vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3}, money("100.00"));
    }
    QString stateOf(int month) const {
        return readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = :M", {{"M", month}});
    }
};

// A poster of the month, on its user's connection, inside the transaction
// the test leaves open (after `before`, committed, when there is one), and
// March's final balance once it committed.
struct RacingPoster {
    const char* name;
    std::function<void(Connection&)> before;
    std::function<void(Connection&)> post;
    const char* marchEnds;
};
void PrintTo(const RacingPoster& p, std::ostream* os) { *os << p.name; }

// A deposit on bank 001 on 15/03.
vkd::ledger::Movement depositOf(const char* document, const char16_t* amount) {
    vkd::ledger::Movement m;
    m.company = "001";
    m.date = kMarch15;
    m.bank = "001";
    m.account = "0101";
    m.document = document;
    m.amount = Money::parseOrThrow(amount);
    m.supplier = "      ";
    return m;
}

void deposit(Connection& c) {
    PostingService(vkd::ledger::PostingOptions::fullRule(), c).Lanca_Movimento_Bancario(depositOf("RACE-1", u"25.00"));
}

// Invoice 1234/2 of 100.00 with 2.50 interest and 1.00 discount, received
// on bank 001 and included on 10/03; "&Incluir" or "&Excluir".
void receivable(Connection& c, bool includes) {
    namespace r = vkd::revenues::receivables;
    r::Instalment i;
    i.number = 1234;
    i.instalment = 2;
    i.clientName = "CLIENTE";
    i.paid = QDate(2024, 3, 8);
    i.bank = "001";
    i.account = "0101";
    i.value = Money::parseOrThrow(u"100.00");
    i.interest = Money::parseOrThrow(u"2.50");
    i.discount = Money::parseOrThrow(u"1.00");
    PostingService posting(vkd::ledger::PostingOptions::receivables(), c);
    const QDate included(2024, 3, 10);
    ASSERT_EQ((includes ? r::integrate : r::remove)(posting, "001", included, {i}).done, 1);
}

// One 50.00 line of office 000012 (bank 001) on 15/03: on a revenue account
// a "REC" row whose amount goes into the office bank's deposits, on any other
// account a row of the bank itself.
void ticketLine(Connection& c, bool revenue) {
    namespace t = vkd::revenues::ticket;
    t::DayLine line;
    line.office = "000012";
    line.account = revenue ? "0103" : "0101";
    line.sequence = 1;
    line.kind = 1;
    line.text = "PASSAGENS";
    line.amount = Money::parseOrThrow(u"50.00");
    line.accountType = "1";
    line.revenueAccount = revenue;
    line.bank = "001";
    PostingService posting(vkd::ledger::PostingOptions::ticketOffice(), c);
    t::importDay(posting, "001", kMarch15, {line});
}

// A posting that runs no open-month check, rolled back to its savepoint,
// gives its lock up; the next one takes it again.
void afterARolledBackPosting(Connection& c) {
    PostingService posting(vkd::ledger::PostingOptions::ticketOffice(), c);
    c.savepoint("RECEBIVEL");
    posting.Lanca_Movimento_Bancario(depositOf("1234/1", u"40.00"));
    c.rollbackToSavepoint("RECEBIVEL");
    posting.Lanca_Movimento_Bancario(depositOf("1234/2", u"40.00"));
}

void ticketReversal(Connection& c) {
    PostingService posting(vkd::ledger::PostingOptions::ticketOffice(), c);
    ASSERT_EQ(vkd::revenues::ticket::reverseDay(posting, "001", kMarch15), 1);
}

const RacingPoster kPosters[] = {
    {"Deposit", nullptr, deposit, "125.00"},
    {"Receivable", nullptr, [](Connection& c) { receivable(c, true); }, "201.50"},
    {"ReceivableRemoved", [](Connection& c) { receivable(c, true); }, [](Connection& c) { receivable(c, false); },
     "100.00"},
    {"PostingAfterARolledBackOne", nullptr, afterARolledBackPosting, "140.00"},
    {"TicketRevenueLine", nullptr, [](Connection& c) { ticketLine(c, true); }, "150.00"},
    {"TicketBankLine", nullptr, [](Connection& c) { ticketLine(c, false); }, "150.00"},
    {"TicketReversal", [](Connection& c) { ticketLine(c, true); }, ticketReversal, "100.00"},
};

class ClosingRaceWith : public ClosingRace, public ::testing::WithParamInterface<RacingPoster> {};

// Whatever the poster, and whether or not it checks the open month, the
// closing waits for it and April opens with what March ended with.
TEST_P(ClosingRaceWith, APostingInProgressIsWaitedForAndCarried) {
    const RacingPoster& poster = GetParam();
    Connection& connection = openConnection();
    if (poster.before) poster.before(connection);
    ASSERT_FALSE(HasFatalFailure());
    auto tx = std::make_unique<Transaction>(connection);
    poster.post(connection);
    ASSERT_FALSE(HasFatalFailure());

    // The closing starts while the posting is written but not committed.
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
    const Money expected = money(poster.marchEnds);
    const auto march = vkd::ledger::loadMonthRow(db(), {"001", "001", 2024, 3});
    ASSERT_TRUE(march);
    EXPECT_EQ(Saldo_Final_Mes(*march), expected);
    EXPECT_EQ(column("S_SAL", 2024, 4), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPoster, ClosingRaceWith, ::testing::ValuesIn(kPosters),
                         [](const auto& info) { return std::string(info.param.name); });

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
