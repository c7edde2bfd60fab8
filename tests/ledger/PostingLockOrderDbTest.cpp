// Posters at once, some with several postings in one transaction: all lock
// the month rows in key order and the competence row last, so none waits on
// another in turn; a deadlock met anyway (another writer out of that order)
// is run again or reported, never lost.

#include "PostingFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using vkd::Money;
using vkd::db::Connection;
using vkd::db::DbError;
using vkd::db::Query;
using vkd::db::Transaction;
using vkd::ledger::ColumnFamily;
using vkd::ledger::Movement;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingService;
using vkd::test::PostingTest;
using vkd::test::TestBackend;
using vkd::test::TestDatabase;

namespace {

using namespace std::chrono_literals;

const QDate kMarch10(2024, 3, 10);
const QDate kMarch11(2024, 3, 11);
const QDate kMarch12(2024, 3, 12);

// SQLite lets one writer in at a time: its users wait for each other whole,
// so what is shown there is only that everything lands.
bool serverLocksRows() { return TestDatabase::backend() != TestBackend::Sqlite; }

bool waitFor(const std::atomic<bool>& flag, std::chrono::milliseconds limit = 10s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!flag && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    return flag;
}

class LockOrder : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "1", 0, QDate(2024, 3, 1));
        monthState("001", 2024, 3, "AB");
        // Bank 001 has its month row; bank 002 gets it from its first posting.
        vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3});
    }

    // Whether the PostgreSQL backend `pid` waits for a lock.
    bool waitsForALock(int pid) const {
        return countRows("pg_locks", "pid = :P AND NOT granted", {{"P", pid}}) > 0;
    }

    // Money of the movements of one bank, day and account in the book.
    Money booked(const QString& bank, const QDate& date, const QString& account) const {
        Query q(db());
        q.setSql("SELECT SUM(M_VAL) AS T FROM VKDCAIXA WHERE M_BAN = :B AND M_DAT = :D AND M_CON = :C");
        q.bind("B", bank).bind("D", date).bind("C", account);
        q.open();
        return q.fieldByName("T").asMoney();
    }
};

Movement posted(const QString& bank, const QDate& date, const QString& document, Money amount,
                ColumnFamily family = ColumnFamily::DEP) {
    Movement m;
    m.company = "001";
    m.date = date;
    m.bank = bank;
    m.account = family == ColumnFamily::DEP ? "0101" : "0301";
    m.document = document;
    m.description = "LANCAMENTO CONCORRENTE";
    m.amount = amount;
    m.supplier = "      ";
    m.family = family;
    return m;
}

}  // namespace

TEST_F(LockOrder, ATwoBankTransactionAndASinglePostingIntoOneOfItsBanksBothLand) {
    Connection& first = openConnection();
    PostingService user1(PostingOptions::fullRule(), first);
    auto tx = std::make_unique<Transaction>(first);
    user1.Lanca_Movimento_Bancario(posted("001", kMarch10, "U1-A", money("10.00")));

    std::atomic<bool> done{false};
    QString failure, firstFailure;
    std::thread user2([&] {
        try {
            Connection c(database().settings());
            c.connect();
            PostingService(PostingOptions::fullRule(), c)
                .Lanca_Movimento_Bancario(posted("002", kMarch12, "U2", money("5.00")));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        done = true;
    });
    // The open transaction holds neither a month row nor the competence row
    // yet, so the single posting commits meanwhile.
    if (serverLocksRows()) {
        EXPECT_TRUE(waitFor(done)) << "the single posting waited for the open transaction";
    }
    try {
        user1.Lanca_Movimento_Bancario(posted("002", kMarch10, "U1-B", money("20.00")));
        tx->commit();
    } catch (const std::exception& e) {
        firstFailure = QString::fromUtf8(e.what());
        tx.reset();
    }
    user2.join();

    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(firstFailure.isEmpty()) << firstFailure.toStdString();
    EXPECT_EQ(countRows("VKDCAIXA"), 3);
    EXPECT_EQ(column("S_DEP10", 2024, 3, "001"), money("10.00"));
    EXPECT_EQ(column("S_DEP10", 2024, 3, "002"), money("20.00"));
    EXPECT_EQ(column("S_DEP12", 2024, 3, "002"), money("5.00"));
    // The transaction that committed last set it.
    EXPECT_EQ(competence(), serverLocksRows() ? kMarch10 : kMarch12);
}

TEST_F(LockOrder, OppositePairsAndSinglePostingsUnderLoadAllLand) {
    struct Poster {
        PostingOptions options;
        QStringList banks;  // posted in this order in each transaction
    };
    const Poster posters[] = {
        {PostingOptions::fullRule(), {"001", "002"}}, {PostingOptions::fullRule(), {"002", "001"}},
        {PostingOptions::cheque(), {"001", "002"}},   {PostingOptions::cheque(), {"002", "001"}},
        {PostingOptions::fullRule(), {"001"}},        {PostingOptions::fullRule(), {"002"}},
        {PostingOptions::fullRule(), {"002"}},        {PostingOptions::fullRule(), {"001"}},
    };
    const int users = int(std::size(posters));
    const int perUser = serverLocksRows() ? 60 : 15;

    std::vector<QStringList> refused(users);
    const std::vector<QString> thrown = onThreads(users, [&](int u, Connection& c) {
        PostingService service(posters[u].options, c);
        for (int i = 0; i < perUser; ++i) {
            // Every transaction moves the competence date.
            const QDate date = i % 2 ? kMarch10 : kMarch11;
            try {
                Transaction tx(c);
                for (int n = 0; n < posters[u].banks.size(); ++n)
                    service.Lanca_Movimento_Bancario(posted(posters[u].banks[n], date,
                                                            QStringLiteral("U%1-%2-%3").arg(u).arg(i).arg(n),
                                                            Money::fromUnits(1 + (u * 7919 + i * 104729 + n) % 1000000),
                                                            (u + i + n) % 2 ? ColumnFamily::DEP : ColumnFamily::SAQ));
                tx.commit();
            } catch (const std::exception& e) {
                refused[u] << QString::fromUtf8(e.what());
            }
        }
    });

    int expected = 0;
    for (int u = 0; u < users; ++u) {
        EXPECT_TRUE(thrown[u].isEmpty()) << u << ": " << thrown[u].toStdString();
        EXPECT_TRUE(refused[u].isEmpty()) << u << ": " << refused[u].join("\n").toStdString();
        expected += int(posters[u].banks.size()) * perUser;
    }
    EXPECT_EQ(countRows("VKDCAIXA"), expected);
    for (const char* bank : {"001", "002"})
        for (const QDate& date : {kMarch10, kMarch11})
            for (const ColumnFamily family : {ColumnFamily::DEP, ColumnFamily::SAQ}) {
                const Money inBook = booked(bank, date, family == ColumnFamily::DEP ? "0101" : "0301");
                EXPECT_FALSE(inBook.isZero());
                EXPECT_EQ(column(vkd::ledger::dayColumn(family, date), 2024, 3, bank), inBook)
                    << bank << " " << vkd::ledger::dayColumn(family, date).toStdString();
            }
    const QDate last = competence();
    EXPECT_TRUE(last == kMarch10 || last == kMarch11) << last.toString().toStdString();
}

TEST_F(LockOrder, ADeadlockMetAnywayIsRunAgainOrReportedNeverLost) {
    // Another writer locks the competence row, then a month row: out of the
    // ledger's order, so on PostgreSQL the posting meets a deadlock and the
    // server gives its transaction up.
    struct Case {
        const char* name;
        bool inCallersTransaction;
        const char* document;
    };
    const Case cases[] = {
        {"own transaction: run again", false, "OWN"},
        {"caller's transaction: reported to the caller", true, "CALLER"},
    };
    Connection& other = openConnection();
    // The server looks for a deadlock once, a deadlock_timeout after a
    // transaction starts to wait: the posting looks late enough to see the
    // other writer waiting too, however slowly a loaded machine lets it get
    // there, and the other writer later still, so the posting is the one
    // given up.
    if (serverLocksRows()) {
        Query slow(other);
        slow.setSql("SET deadlock_timeout = '60s'");
        slow.execute();
    }
    QDate competenceDate = kMarch10;
    for (const Case& c : cases) {
        competenceDate = competenceDate.addDays(1);  // the posting must write it
        Transaction otherTx(other);
        Query lockParameters(other);
        lockParameters.setSql("UPDATE CTBPARA2 SET G_TOL = G_TOL WHERE C_COD = '001'");
        lockParameters.execute();

        std::atomic<int> pid{0};
        std::atomic<bool> done{false};
        QString failure;
        bool serializationFailure = false;
        std::thread poster([&] {
            try {
                Connection mine(database().settings());
                mine.connect();
                if (serverLocksRows()) {
                    Query late(mine);
                    late.setSql("SET deadlock_timeout = '5s'");
                    late.execute();
                    Query q(mine);
                    q.setSql("SELECT pg_backend_pid() AS P");
                    q.open();
                    pid = q.fieldByName("P").asInt();
                }
                PostingService service(PostingOptions::fullRule(), mine);
                const Movement m = posted("001", competenceDate, c.document, money("3.00"));
                if (c.inCallersTransaction) {
                    Transaction tx(mine);
                    service.Lanca_Movimento_Bancario(m);
                    tx.commit();
                } else {
                    service.Lanca_Movimento_Bancario(m);
                }
            } catch (const DbError& e) {
                failure = e.message();
                serializationFailure = e.isSerializationFailure();
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            done = true;
        });
        if (serverLocksRows()) {
            // Once the posting waits for the competence row, holding the
            // month row, the other writer asks for that month row.
            const auto until = std::chrono::steady_clock::now() + 10s;
            while (!done && (pid == 0 || !waitsForALock(pid)) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(10ms);
            EXPECT_FALSE(done) << c.name << ": the posting did not wait";
        }
        Query lockRow(other);
        lockRow.setSql("UPDATE VKDSALDO SET S_STA = S_STA WHERE S_EMP = '001' AND S_BAN = '001' AND S_ANO = 2024 AND S_MES = 3");
        try {
            lockRow.execute();
            otherTx.commit();
        } catch (const DbError& e) {
            ADD_FAILURE() << c.name << ": the other writer was given up: " << e.message().toStdString();
        }
        poster.join();

        const bool reported = c.inCallersTransaction && serverLocksRows();
        if (reported) {
            EXPECT_TRUE(serializationFailure) << c.name << ": " << failure.toStdString();
        } else {
            EXPECT_TRUE(failure.isEmpty()) << c.name << ": " << failure.toStdString();
        }
        EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = :D", {{"D", c.document}}), reported ? 0 : 1) << c.name;
        if (!reported) {
            EXPECT_EQ(competence(), competenceDate) << c.name;
        }
    }
    EXPECT_EQ(column("S_DEP11", 2024, 3, "001"), money("3.00"));
    EXPECT_EQ(column("S_DEP12", 2024, 3, "001"), serverLocksRows() ? Money() : money("3.00"));
}

TEST_F(LockOrder, APostingOnTheCompetenceDateLeavesTheParameterRowAlone) {
    exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", kMarch12}});
    // Another user saving the parameters holds the row meanwhile.
    Connection& other = openConnection();
    std::unique_ptr<Transaction> otherTx;
    if (serverLocksRows()) {
        otherTx = std::make_unique<Transaction>(other);
        Query q(other);
        q.setSql("UPDATE CTBPARA2 SET G_TOL = G_TOL WHERE C_COD = '001'");
        q.execute();
    }
    std::atomic<bool> done{false};
    QString failure;
    std::thread poster([&] {
        try {
            Connection mine(database().settings());
            mine.connect();
            PostingService(PostingOptions::fullRule(), mine)
                .Lanca_Movimento_Bancario(posted("001", kMarch12, "SAME-DAY", money("4.00")));
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        done = true;
    });
    EXPECT_TRUE(waitFor(done)) << "the posting waited on the parameter row";
    if (otherTx) otherTx->commit();
    poster.join();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(column("S_DEP12", 2024, 3, "001"), money("4.00"));
    EXPECT_EQ(competence(), kMarch12);
}
