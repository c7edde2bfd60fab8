/*
 * Concurrent users post movements into two month rows of one bank, then two users reverse the same
 * tenth of those movements at once, and the day columns are compared with sums taken from the
 * movement book. Movements are derived from the user number and a counter, so threads need no
 * shared state to build distinct ones. Each thread fills a result of its own over its own
 * connection, and the main thread reads the results once the threads are done. The reversal phase
 * works on what the posting phase recorded.
 */
#include "PostingFixture.h"

#include "platform/db/Connection.h"
#include "ledger/PostingRefused.h"
#include "ledger/LedgerTexts.h"

#include <algorithm>
#include <chrono>
#include <random>

using vkd::Money;
using vkd::db::Connection;
using vkd::test::PostingTest;
using vkd::test::TestBackend;
using vkd::test::TestDatabase;
using vkd::ledger::ColumnFamily;
using vkd::ledger::Movement;
using vkd::ledger::PostingRefused;
using vkd::ledger::PostingService;

namespace {

// The account tells the family, so each day column can be summed back from
// the movement book.
struct FamilyAccount {
    ColumnFamily family;
    const char* account;
    const char* prefix;
};
// movementOf picks an entry with % 3, so a family added here is reached only if that modulus
// changes too.
const FamilyAccount kFamilies[] = {
    {ColumnFamily::DEP, "0101", "S_DEP"},
    {ColumnFamily::SAQ, "0301", "S_SAQ"},
    {ColumnFamily::TRA, "000T", "S_TRA"},
};

// March has its month row; April has none until the users race to create it.
const QDate kWithRow(2024, 3, 15);
const QDate kWithoutRow(2024, 4, 15);

// The posting phase fills `posted` and the reversal phase `reversed` and `refused`; both add to
// `failures`, which must stay empty.
struct UserResult {
    std::vector<Movement> posted;
    QStringList failures;
    int reversed = 0;
    int refused = 0;
};

class PostingConcurrency : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        // Flag "1" accepts retroactive entries. Users alternate between April 15 and March 15, so
        // with "0" and tolerance 0 a March posting would be refused once an April one had moved
        // the competence date.
        parameters("001", "1", 0, QDate(2024, 3, 1));
        monthState("001", 2024, 3, "AB");
        monthState("001", 2024, 4, "AB");
        vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3});
    }

    // Runs `work` on `users` threads with a result each (onThreads).
    template <class Work>
    std::vector<UserResult> onThreads(int users, Work work) {
        // Sized before the threads start and not resized while they run, so each can write its own
        // element without a lock.
        std::vector<UserResult> results(users);
        const std::vector<QString> thrown =
            PostingTest::onThreads(users, [&](int u, Connection& c) { work(u, c, results[u]); });
        for (int u = 0; u < users; ++u)
            if (!thrown[u].isEmpty()) results[u].failures << thrown[u];
        return results;
    }
};

// User 3 with i = 7 gives (3 + 7) % 3 = 1, so SAQ on account 0301; 7 is odd, so March 15; the
// document is U3-0007 and the amount 1 + 23757 + 733103 = 756861 units. Any six consecutive values
// of i cover each pairing of date and family, and the leading 1 keeps amounts above zero.
Movement movementOf(int user, int i) {
    const FamilyAccount& f = kFamilies[(user + i) % 3];
    Movement m;
    m.company = "001";
    m.date = i % 2 == 0 ? kWithoutRow : kWithRow;
    m.bank = "001";
    m.account = f.account;
    m.document = QStringLiteral("U%1-%2").arg(user).arg(i, 4, 10, QLatin1Char('0'));
    m.description = "LANCAMENTO CONCORRENTE";
    m.amount = Money::fromUnits(1 + (qint64(user) * 7919 + qint64(i) * 104729) % 100000000);
    m.supplier = "      ";
    m.family = f.family;
    return m;
}

}  // namespace

TEST_F(PostingConcurrency, UsersPostingAndReversingAtOnceLoseNothing) {
    // PostgreSQL takes the full load; SQLite, which lets one writer in at a
    // time, a lighter one.
    const bool full = TestDatabase::backend() != TestBackend::Sqlite;
    const int users = full ? 8 : 4;
    const int perUser = full ? 500 : 40;
    const auto started = std::chrono::steady_clock::now();

    // Each user's first posting goes into the month without a row.
    auto posting = onThreads(users, [&](int u, Connection& c, UserResult& r) {
        PostingService service(vkd::ledger::PostingOptions::fullRule(), c);
        for (int i = 0; i < perUser; ++i) {
            const Movement m = movementOf(u, i);
            try {
                service.Lanca_Movimento_Bancario(m);
                // Reached only when the posting did not throw, so `posted` lists accepted
                // movements alone.
                r.posted.push_back(m);
            } catch (const std::exception& e) {
                r.failures << QString::fromUtf8(e.what());
            }
        }
    });
    std::vector<Movement> all;
    for (const UserResult& r : posting) {
        EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join("\n").toStdString();
        all.insert(all.end(), r.posted.begin(), r.posted.end());
    }
    ASSERT_EQ(all.size(), size_t(users * perUser));

    // A random tenth, reversed by two users at once, each in its own order.
    std::mt19937 random(20240315);
    std::shuffle(all.begin(), all.end(), random);
    // 400 of 4000 movements under the full load, 16 of 160 on SQLite. `all` is grouped by user and
    // not by thread timing, so the fixed seed does not make the choice depend on who ran first.
    const std::vector<Movement> chosen(all.begin(), all.begin() + all.size() / 10);
    auto reversal = onThreads(2, [&](int u, Connection& c, UserResult& r) {
        PostingService service(vkd::ledger::PostingOptions::fullRule(), c);
        std::vector<Movement> order = chosen;
        if (u == 1) std::reverse(order.begin(), order.end());
        for (const Movement& m : order) {
            try {
                service.Estorna_Movimento_Bancario(m.key(), m.amount, m.family);
                ++r.reversed;
            } catch (const PostingRefused& e) {
                // Both users ask for the same movements, so one of them must find each already
                // gone. That refusal is expected; one with any other text is a failure.
                if (e.text() == vkd::ledger::texts::lancamentoNaoExiste) ++r.refused;
                else r.failures << e.text();
            } catch (const std::exception& e) {
                r.failures << QString::fromUtf8(e.what());
            }
        }
    });
    for (const UserResult& r : reversal) EXPECT_TRUE(r.failures.isEmpty()) << r.failures.join("\n").toStdString();
    EXPECT_EQ(reversal[0].reversed + reversal[1].reversed, int(chosen.size()));
    EXPECT_EQ(reversal[0].refused + reversal[1].refused, int(chosen.size()));

    // Every day column holds exactly the movements left in the book.
    EXPECT_EQ(countRows("VKDCAIXA"), qint64(all.size() - chosen.size()));
    // One row for March and one for April: the users racing to create April's must end up sharing
    // a single row.
    EXPECT_EQ(countRows("VKDSALDO"), 2);
    for (const QDate& date : {kWithRow, kWithoutRow}) {
        auto row = vkd::ledger::loadMonthRow(db(), {"001", "001", date.year(), date.month()});
        ASSERT_TRUE(row) << date.month();
        for (const FamilyAccount& f : kFamilies) {
            vkd::db::Query sum(db());
            sum.setSql("SELECT SUM(M_VAL) AS T FROM VKDCAIXA WHERE M_DAT = :D AND M_BAN = '001' AND M_CON = :C");
            sum.bind("D", date).bind("C", f.account);
            sum.open();
            const Money expected = sum.fieldByName("T").asMoney();
            // Guards the comparison below from passing as zero against zero. Even on SQLite at
            // least 24 movements are posted per date and family, more than the 16 reversed.
            EXPECT_FALSE(expected.isZero());
            EXPECT_EQ(column(vkd::ledger::dayColumn(f.family, date), date.year(), date.month()), expected)
                << f.prefix << " " << date.month();
        }
        // The arrays count from 0, so day 15 sits at index 14; the other 30 days must have stayed
        // untouched.
        for (int d = 0; d < 31; ++d)
            if (d != date.day() - 1) {
                EXPECT_EQ(row->deposits[d], Money());
                EXPECT_EQ(row->withdrawals[d], Money());
                EXPECT_EQ(row->transfers[d], Money());
            }
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));
}
