// A closing refused because the month is no longer open writes nothing: not
// the next month's state, not its rows, in a transaction of its own or in
// the caller's, whose own writes stay.

#include "ledger/PostingFixture.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/MonthCarry.h"

using vkd::db::Transaction;
using vkd::test::PostingTest;
using vkd::treasury::closeMonth;

namespace {

const vkd::treasury::CarryRule kRule{"001", "001", false};

// Leaves one registered bank with 100.00 in March and no month states, which each test writes for
// itself.
class MonthClosing : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        parameters("001", "1", 0, QDate(2024, 3, 1));
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "001"}});
        vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3}, money("100.00"));
    }
    // The tests rely on a missing row reading as an empty string.
    QString stateOf(int month) const {
        return readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = :M", {{"M", month}});
    }
};

TEST_F(MonthClosing, ARefusedClosingLeavesTheNextMonthAsItWas) {
    struct Case {
        const char* march;  // nullptr: no row
        const char* april;
        bool joined;
    };
    // March is never "AB" here, so every closing must be refused. The same three pairs run alone
    // and inside a caller's transaction.
    const Case cases[] = {
        {"FE", "FE", false}, {"FE", nullptr, false}, {nullptr, "XX", false},
        {"FE", "FE", true},  {"FE", nullptr, true},  {nullptr, "XX", true},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.march ? c.march : "-") + "/" + (c.april ? c.april : "-") +
                                 (c.joined ? " joined" : "");
        exec("DELETE FROM VKDCOMPE");
        if (c.march) monthState("001", 2024, 3, c.march);
        if (c.april) monthState("001", 2024, 4, c.april);
        if (c.joined) {
            // The closing runs inside this transaction. Its refusal must not roll back the May
            // row, which is committed afterwards.
            Transaction tx;
            monthState("001", 2024, 5, "AB");
            EXPECT_FALSE(closeMonth(db(), kRule, {2024, 3})) << name;
            tx.commit();
            EXPECT_EQ(stateOf(5), "AB") << name << ": the caller's own write";
        } else {
            EXPECT_FALSE(closeMonth(db(), kRule, {2024, 3})) << name;
        }
        // A refused closing must also end any transaction it began itself.
        EXPECT_FALSE(db().inTransaction()) << name;
        EXPECT_EQ(stateOf(3), c.march ? c.march : "") << name;
        EXPECT_EQ(stateOf(4), c.april ? c.april : "") << name;
        // Counts only what the case wrote: closed March, no April, joined gives 1 + 0 + 1 = 2.
        EXPECT_EQ(countRows("VKDCOMPE"), (c.march ? 1 : 0) + (c.april ? 1 : 0) + (c.joined ? 1 : 0)) << name;
        EXPECT_EQ(countRows("VKDSALDO", "S_MES = 4"), 0) << name;
    }
}

TEST_F(MonthClosing, AnOpenMonthClosesAndOpensTheNextWithItsBalance) {
    // Covers a next month whose state row is updated and one whose row is inserted. The cast is
    // needed because a bare nullptr beside a string literal leaves the list without one deducible
    // type.
    for (const char* april : {"FE", static_cast<const char*>(nullptr)}) {
        exec("DELETE FROM VKDCOMPE");
        // Otherwise the second round could pass on the balance row left by the first.
        exec("DELETE FROM VKDSALDO WHERE S_MES = 4");
        monthState("001", 2024, 3, "AB");
        if (april) monthState("001", 2024, 4, april);
        EXPECT_TRUE(closeMonth(db(), kRule, {2024, 3}));
        EXPECT_EQ(stateOf(3), "FE");
        EXPECT_EQ(stateOf(4), "AB");
        vkd::db::Query opening(db());
        opening.setSql("SELECT S_SAL FROM VKDSALDO WHERE S_MES = 4 AND S_BAN = '001'");
        opening.open();
        ASSERT_FALSE(opening.eof());
        EXPECT_EQ(opening.fieldByName("S_SAL").asMoney(), money("100.00"));
    }
}

// The closing the server sums is the row's own month end: every family,
// the last day, a negative net transfer.
TEST_F(MonthClosing, TheCarriedBalanceIsTheClosedRowsMonthEnd) {
    monthState("001", 2024, 3, "AB");
    exec("UPDATE VKDSALDO SET S_DEP01 = :A, S_DEP31 = :B, S_SAQ15 = :C, S_TRA31 = :D WHERE S_MES = 3",
         {{"A", money("10.0001")}, {"B", money("2000.50")}, {"C", money("333.33")}, {"D", money("-0.0002")}});
    const auto march = vkd::ledger::loadMonthRow(db(), {"001", "001", 2024, 3});
    ASSERT_TRUE(march);
    // 100.00 + 10.0001 + 2000.50 - 333.33 - 0.0002 = 1777.1699. Fixing the month end here first
    // ties the carried balance to Saldo_Final_Mes, down to the fourth decimal.
    ASSERT_EQ(Saldo_Final_Mes(*march), money("1777.1699"));
    EXPECT_TRUE(closeMonth(db(), kRule, {2024, 3}));
    EXPECT_EQ(readMoney("SELECT S_SAL FROM VKDSALDO WHERE S_MES = 4 AND S_BAN = '001'"), money("1777.1699"));
}

}  // namespace
