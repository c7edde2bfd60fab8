// Statements that go to the server together (on PostgreSQL one round trip:
// the transaction's BEGIN with its first statement, a write run later with
// the next statement or the commit, runTogether) behave as run one by one.
#include "SampleTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

#include <functional>

using vkd::Money;
using vkd::db::DbError;
using vkd::db::Query;
using vkd::db::QueryStep;
using vkd::db::Transaction;
using vkd::test::SampleDbTest;

namespace {

void setValue(Query& q, int id, Money value) {
    q.setSql("UPDATE TST_AMOSTRA SET T_VAL = :V WHERE T_ID = :ID");
    q.bind("V", value).bind("ID", id);
}

void insertSql(Query& q, int id) {
    q.setSql("INSERT INTO TST_AMOSTRA (T_ID, T_VAL) VALUES (:ID, :V)");
    q.bind("ID", id).bind("V", Money::fromWhole(id));
}

}  // namespace

TEST_F(SampleDbTest, AWriteRunLaterIsPartOfItsTransaction) {
    insert(1, {{"T_VAL", Money::fromWhole(1)}});
    auto& other = openConnection();
    Query seen(other);
    seen.setSql("SELECT T_VAL FROM TST_AMOSTRA WHERE T_ID = 1");
    const auto othersSee = [&seen] {
        seen.open();
        const Money v = seen.fieldByName("T_VAL").asMoney();
        seen.close();
        return v;
    };

    // Rolled back, whether it reached the server or not.
    for (const bool followed : {false, true}) {
        Transaction tx;
        Query later(db());
        setValue(later, 1, Money::fromWhole(7));
        later.executeLater();
        if (followed) EXPECT_EQ(read(1, "T_VAL").asMoney(), Money::fromWhole(7)) << "read in its transaction";
    }
    EXPECT_EQ(read(1, "T_VAL").asMoney(), Money::fromWhole(1));

    {
        Transaction tx;
        Query later(db());
        setValue(later, 1, Money::fromWhole(9));
        later.executeLater();
        EXPECT_EQ(othersSee(), Money::fromWhole(1));
        tx.commit();
    }
    EXPECT_EQ(othersSee(), Money::fromWhole(9));

    // Outside a transaction it runs at once.
    Query now(db());
    setValue(now, 1, Money::fromWhole(3));
    now.executeLater();
    EXPECT_EQ(othersSee(), Money::fromWhole(3));
}

TEST_F(SampleDbTest, AFailedWriteRunLaterFailsWhatFollowsItAndLeavesNothing) {
    insert(1, {});
    // The refused row's error comes with the next statement or with the
    // commit, and nothing of the transaction stays.
    const std::function<void()> next[] = {
        [this] { insert(5, {}); },
        [this] { countRows("TST_AMOSTRA"); },
        [this] { db().savepoint("DEPOIS"); db().rollbackToSavepoint("DEPOIS"); },
        [] {},
    };
    for (const auto& follow : next) {
        try {
            Transaction tx;
            insert(2, {});
            Query dup(db());
            insertSql(dup, 1);
            dup.executeLater();
            follow();
            tx.commit();
            ADD_FAILURE() << "the duplicate row went unnoticed";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
            EXPECT_TRUE(e.statement().startsWith("INSERT INTO TST_AMOSTRA")) << e.statement().toStdString();
        }
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(countRows("TST_AMOSTRA"), 1);
    }
}

TEST_F(SampleDbTest, StatementsRunTogetherAsOneAfterAnother) {
    insert(1, {{"T_VAL", Money::fromWhole(1)}});
    insert(2, {{"T_VAL", Money::fromWhole(2)}});
    Query change(db()), missing(db()), sum(db());
    setValue(change, 1, Money::fromWhole(10));
    setValue(missing, 3, Money::fromWhole(30));
    sum.setSql("SELECT SUM(T_VAL) AS S, COUNT(*) AS N FROM TST_AMOSTRA WHERE T_ID <= :ID");
    sum.bind("ID", 9);
    {
        Transaction tx;
        vkd::db::runTogether({{change, false}, {missing, false}, {sum, true}});
        tx.commit();
    }
    EXPECT_EQ(change.rowsAffected(), 1);
    EXPECT_EQ(missing.rowsAffected(), 0);
    ASSERT_FALSE(sum.eof());
    EXPECT_EQ(sum.fieldByName("S").asMoney(), Money::fromWhole(12));  // after the change before it
    EXPECT_EQ(sum.fieldByName("N").asInt(), 2);

    // The first failure is thrown; what comes after it does not run, and
    // the transaction leaves nothing.
    Query dup(db()), after(db());
    insertSql(dup, 2);
    setValue(after, 2, Money::fromWhole(99));
    try {
        Transaction tx;
        insert(4, {});
        vkd::db::runTogether({{dup, false}, {after, false}});
        tx.commit();
        ADD_FAILURE() << "the duplicate row went unnoticed";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
    }
    EXPECT_EQ(read(2, "T_VAL").asMoney(), Money::fromWhole(2));
    EXPECT_EQ(countRows("TST_AMOSTRA"), 2);
}

TEST_F(SampleDbTest, ATransactionThatRanNothingEndsAndTheNextOneWorks) {
    db().startTransaction();
    db().commit();
    db().startTransaction(vkd::db::TransactionKind::Snapshot);
    db().rollback();
    {
        Transaction tx;
        // A statement without values goes its own way, inside the
        // transaction all the same.
        exec("DELETE FROM TST_AMOSTRA");
        insert(1, {});
    }
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
    Transaction tx;
    insert(1, {});
    exec("UPDATE TST_AMOSTRA SET T_TXT = 'X'");
    tx.commit();
    EXPECT_EQ(read(1, "T_TXT").asString(), "X");
}

// A statement without values goes through Qt's driver, which reads a
// forward-only result a row at a time; statements sent together after it,
// prepared before, still give each one its whole result, the first one too.
TEST_F(SampleDbTest, StatementsSentTogetherAfterOneOfQtsDriverGiveAllTheirRows) {
    for (int id = 1; id <= 4; ++id) insert(id, {{"T_VAL", Money::fromWhole(id)}});
    Query first(db()), second(db()), byDriver(db());
    first.setSql("SELECT T_ID, T_VAL FROM TST_AMOSTRA WHERE T_ID >= :ID ORDER BY T_ID");
    first.bind("ID", 2);
    second.setSql("SELECT COUNT(*) AS N FROM TST_AMOSTRA WHERE T_ID <= :ID");
    second.bind("ID", 3);
    byDriver.setSql("SELECT T_ID FROM TST_AMOSTRA ORDER BY T_ID");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        byDriver.open();
        EXPECT_EQ(byDriver.rowCount(), 4);
        vkd::db::runTogether({{first, true}, {second, true}});
        QList<int> ids;
        Money values;
        for (; !first.eof(); first.next()) {
            ids << first.fieldByName("T_ID").asInt();
            values += first.fieldByName("T_VAL").asMoney();
        }
        EXPECT_EQ(ids, QList<int>({2, 3, 4}));
        EXPECT_EQ(values, Money::fromWhole(9));
        EXPECT_EQ(second.fieldByName("N").asInt(), 3);
    }

    // A statement held to go with the next one goes together with it: the same.
    byDriver.open();
    Transaction tx;
    Query later(db());
    setValue(later, 4, Money::fromWhole(40));
    later.executeLater();
    first.open();
    Money values;
    for (; !first.eof(); first.next()) values += first.fieldByName("T_VAL").asMoney();
    EXPECT_EQ(values, Money::fromWhole(2 + 3 + 40));
}
