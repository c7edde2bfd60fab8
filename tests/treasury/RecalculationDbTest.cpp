// The recalculation of a month row rebuilds exactly the day columns that
// the postings built (movements, reversals, transfers, a 30-day month),
// under shared and per-company registries: each company's postings feed its
// own month rows, whichever registry company keys the banks. The number of
// statements does not grow with the movements.

#include "ledger/PostingFixture.h"

#include "ledger/MonthRow.h"
#include "platform/db/Transaction.h"
#include "treasury/Recalculation.h"
#include "treasury/TransferPair.h"

#include <random>

using vkd::Money;
using vkd::ledger::ColumnFamily;
using vkd::ledger::MonthKey;
using vkd::ledger::PostingService;
using vkd::treasury::Transfer;
using vkd::treasury::TransferPairs;
using vkd::test::PostingTest;

namespace {

// Posts movements and transfers through the posting code, overwrites the day columns of the
// resulting month rows, recalculates the rows and checks what comes back. The large test compares
// with a snapshot taken before the damage, so the posting code itself supplies the expected
// figures; the small tests use sums worked out by hand. A test calls registries first, because
// that opens April 2024 and decides how logInto sets the two global company variables, and then
// logs in and posts.
const char* const kBanks[] = {"001", "002", "003"};
const char* const kCompanies[] = {"001", "002"};
struct Account {
    const char* code;
    const char* type;
};
// The type picks the family in postRandomly: "3" posts a withdrawal, while "1", "2" and the empty
// type post a deposit.
const Account kAccounts[] = {{"0101", "1"}, {"0102", "2"}, {"0301", "3"}, {"0302", "3"}, {"0401", ""}};

class Recalculation : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        // A skip in the base SetUp returns from that method alone, so it has to be tested again
        // here before the database is used.
        if (IsSkipped()) return;
        for (const Account& a : kAccounts)
            vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", a.code}, {"C_TIPO", a.type}});
        // Bank 009 is absent from kBanks, so the random postings leave it alone and a test can
        // give it a single movement.
        vkd::test::registerBanks(db(), {"001", "002", "003", "009"});
    }

    // Registry companies as the parameters form leaves them.
    void registries(bool perCompany) {
        for (const char* company : kCompanies) {
            vkd::schema::insertRow(db(), "CTBPARA2", {{"C_COD", company}, {"G_ALR", "1"}, {"G_TOL", 0},
                                                      {"MULTI_EMPRESA", perCompany ? "S" : "N"}});
            monthState(company, 2024, 4, "AB");
        }
        // logInto reads this flag, so a login made before registries would use the default, shared
        // registries.
        perCompany_ = perCompany;
    }
    // Under shared registries a login to "002" gives empresa_atual "002" and empresa_cadastros
    // "001"; per company, both become "002".
    void logInto(const QString& company) {
        empresa_atual = company;
        empresa_cadastros = perCompany_ ? company : QStringLiteral("001");
    }

    // `count` random movements, reversals and transfers in April 2024 of
    // both companies on the three banks.
    void postRandomly(int count, unsigned seed) {
        // A fixed seed repeats the same sequence in each run, so a failure can be reproduced.
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        std::vector<vkd::ledger::Movement> reversible;
        for (int i = 0; i < count; ++i) {
            logInto(kCompanies[pick(2)]);
            // Days run from 1 to 30, all valid in April; a 31 would make an invalid QDate.
            const QDate date(2024, 4, 1 + pick(30));
            // The added 1 keeps a zero amount out; the range is 1 to 100,000,000 units.
            const Money amount = Money::fromUnits(1 + qint64(random() % 100'000'000));
            if (pick(10) < 3) {
                // The offset of 1 or 2, modulo 3, can never lead back to the same bank: with to =
                // 2, from is 0 or 1.
                const int to = pick(3), from = (to + 1 + pick(2)) % 3;
                Transfer t{empresa_atual.str(), date, kBanks[to], kBanks[from], "T", amount, QStringLiteral("T%1").arg(i), {}};
                TransferPairs().post(t);
                // About one transfer in ten is removed at once, read back by its company, date and
                // document, so the snapshot also covers the undoing of both legs.
                if (pick(10) == 0) TransferPairs().remove(*TransferPairs().load(t.company, t.date, t.document));
                continue;
            }
            const Account& account = kAccounts[pick(5)];
            // The amount "1" is a placeholder, replaced below by the random one.
            auto m = movement(date, QStringLiteral("D%1").arg(i), "1", account.type == QLatin1String("3") ? ColumnFamily::SAQ : ColumnFamily::DEP,
                              kBanks[pick(3)]);
            m.account = account.code;
            m.amount = amount;
            PostingService().Lanca_Movimento_Bancario(m);
            // Reversals wait until the loop ends, so that other postings come between a movement
            // and its reversal.
            if (pick(10) == 0) reversible.push_back(m);
        }
        for (const auto& m : reversible) {
            // The last login of the loop may be the other company, so the movement's own company
            // is restored before its reversal.
            logInto(m.company);
            PostingService().Estorna_Movimento_Bancario(m.key(), m.amount, m.family);
        }
    }

    std::vector<vkd::ledger::MonthRow> monthRows() const {
        std::vector<vkd::ledger::MonthRow> rows;
        vkd::db::Query q(db());
        // The fixed order lets two snapshots be compared index by index.
        q.setSql("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES");
        q.open();
        for (; !q.eof(); q.next()) rows.push_back(vkd::ledger::readMonthRow(q));
        return rows;
    }
    // Every day column of every row spoilt, the 31st of April included.
    void spoil() const {
        QStringList sets;
        for (const QString& c : vkd::ledger::dayColumns()) sets << c + " = 7";
        exec("UPDATE VKDSALDO SET " + sets.join(", "));
    }

    bool perCompany_ = false;
};

// Compares all 31 days, including the one April lacks, where a spoilt 7 would otherwise go
// unnoticed.
void expectSameColumns(const vkd::ledger::MonthRow& rebuilt, const vkd::ledger::MonthRow& posted) {
    const QString row = rebuilt.key.company + "/" + rebuilt.key.bank;
    for (int d = 0; d < 31; ++d) {
        EXPECT_EQ(rebuilt.deposits[size_t(d)], posted.deposits[size_t(d)]) << row.toStdString() << " DEP " << d + 1;
        EXPECT_EQ(rebuilt.withdrawals[size_t(d)], posted.withdrawals[size_t(d)]) << row.toStdString() << " SAQ " << d + 1;
        EXPECT_EQ(rebuilt.transfers[size_t(d)], posted.transfers[size_t(d)]) << row.toStdString() << " TRA " << d + 1;
    }
    EXPECT_EQ(rebuilt.opening, posted.opening);
}

class RecalculationUnder : public Recalculation, public ::testing::WithParamInterface<bool> {};

TEST_P(RecalculationUnder, RegistriesRebuildsTheColumnsThePostingsBuilt) {
    registries(GetParam());
    postRandomly(1000, GetParam() ? 17u : 29u);
    // The opening balance is no day column, so spoil leaves it; a known value set before the
    // snapshot shows whether the recalculation preserves it.
    exec("UPDATE VKDSALDO SET S_SAL = 1234");
    const auto posted = monthRows();
    ASSERT_EQ(posted.size(), 6u);  // two companies, three banks, one month
    spoil();
    // The key names the company to rebuild. The login stays the one postRandomly ended with,
    // although the rows of both companies are recalculated.
    for (const auto& row : posted) ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), row.key));
    const auto rebuilt = monthRows();
    // The loop below indexes both vectors with one counter, so a lost row must stop the test here.
    ASSERT_EQ(rebuilt.size(), posted.size());
    for (size_t i = 0; i < posted.size(); ++i) expectSameColumns(rebuilt[i], posted[i]);
}

INSTANTIATE_TEST_SUITE_P(SharedAndPerCompany, RecalculationUnder, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PerCompany" : "Shared"; });

TEST_F(Recalculation, TakesTheSameStatementsForOneMovementAsForAThousand) {
    registries(false);
    logInto("001");
    postRandomly(1000, 5u);
    auto one = movement(QDate(2024, 4, 3), "ONE", "12.5", ColumnFamily::DEP, "009");
    PostingService().Lanca_Movimento_Bancario(one);
    // Returns how far the connection's statement counter advances during one recalculation; the
    // check inside makes sure a row was really rebuilt, not merely found missing.
    const auto statements = [this](const QString& bank) {
        const quint64 before = db().statementsRun();
        EXPECT_TRUE(vkd::treasury::recalculateMonthRow(db(), MonthKey{"001", bank, 2024, 4}));
        return db().statementsRun() - before;
    };
    // Bank 001 carries its share of the thousand random postings and bank 009 a single movement,
    // so equal counts mean the cost does not depend on volume.
    EXPECT_EQ(statements("001"), statements("009"));
    EXPECT_EQ(column("S_DEP03", 2024, 4, "009"), money("12.5"));
}

TEST_F(Recalculation, ASettlingChequeWithdrawsOnItsDayWithTheOtherWithdrawalsWhateverTheChartSays) {
    registries(false);
    logInto("001");
    // The cheques' pseudo-account listed as a deposit account of the chart.
    vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "999C"}, {"C_TIPO", "1"}});
    const struct {
        const char* account;
        const char* amount;
        ColumnFamily family;
    } postings[] = {{"999C", "100", ColumnFamily::SAQ}, {"0301", "20.5", ColumnFamily::SAQ},
                    {"0101", "3", ColumnFamily::DEP}, {"999C", "0.25", ColumnFamily::SAQ}};
    int n = 0;
    for (const auto& p : postings) {
        // The running number gives the four postings separate documents, C1 to C4.
        auto m = movement(QDate(2024, 4, 3), QStringLiteral("C%1").arg(++n), p.amount, p.family, "001");
        m.account = p.account;
        PostingService().Lanca_Movimento_Bancario(m);
    }
    spoil();
    ASSERT_TRUE(vkd::treasury::recalculateMonthRow(db(), MonthKey{"001", "001", 2024, 4}));
    // The withdrawals of the 3rd add up from both accounts: 100 + 20.5 + 0.25 = 120.75.
    EXPECT_EQ(column("S_SAQ03", 2024, 4, "001"), money("120.75"));
    // Had the chart's type "1" for 999C decided, its 100.25 would have landed here and made
    // 103.25.
    EXPECT_EQ(column("S_DEP03", 2024, 4, "001"), money("3"));
    // Nothing was posted on the 4th, so the 7 left by spoil must become zero.
    EXPECT_EQ(column("S_SAQ04", 2024, 4, "001"), money("0"));
}

TEST_F(Recalculation, AMissingRowIsNotCreated) {
    registries(false);
    logInto("001");
    PostingService().Lanca_Movimento_Bancario(movement(QDate(2024, 4, 3), "ONE", "12.5", ColumnFamily::DEP, "001"));
    // Removes the month row but not the movement behind it, so there is still something a
    // recalculation could have summed.
    exec("DELETE FROM VKDSALDO");
    EXPECT_FALSE(vkd::treasury::recalculateMonthRow(db(), MonthKey{"001", "001", 2024, 4}));
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

}  // namespace
