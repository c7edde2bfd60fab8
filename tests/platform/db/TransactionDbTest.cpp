/*
 * Runs the transaction rules against a real database: what is undone without a commit, what a
 * second connection sees and when, how nested transactions and savepoints behave, and which calls
 * fail out of order. The last two tests cover the dialect's statements for rows that may already
 * exist. Transaction objects work by scope, so where a block ends decides what is kept.
 */
#include "SampleTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

using vkd::Money;
using vkd::db::DbError;
using vkd::db::Query;
using vkd::db::Transaction;
using vkd::test::SampleDbTest;

TEST_F(SampleDbTest, UncommittedTransactionRollsBackOnUnwind) {
    {
        // The block ends without a commit, so the destructor must roll the insert back.
        Transaction tx;
        insert(1, {});
        EXPECT_TRUE(db().inTransaction());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);

    EXPECT_THROW(
        {
            Transaction tx;
            insert(2, {});
            insert(2, {});  // duplicate key: the first insert goes too
            tx.commit();
        },
        DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
}

TEST_F(SampleDbTest, CommittedRowsAreSeenByOthersOnlyAfterCommit) {
    auto& other = openConnection();
    Query q(other);
    q.setSql("SELECT COUNT(*) AS N FROM TST_AMOSTRA");

    Transaction tx;
    insert(1, {});
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInt(), 0);
    // Closing ends the other connection's read before the commit, and the next open runs the query
    // anew.
    q.close();
    tx.commit();
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInt(), 1);
}

TEST_F(SampleDbTest, ASnapshotReadsOneStateAndLetsOthersWriteMeanwhile) {
    auto& reader = openConnection();
    Query q(reader);
    q.setSql("SELECT COUNT(*) AS N FROM TST_AMOSTRA");
    const auto count = [&q] {
        q.open();
        const int n = q.fieldByName("N").asInt();
        q.close();
        return n;
    };
    insert(1, {});
    {
        // The snapshot belongs to the reader's connection, while tx below runs on the test's own,
        // so the two are open at once without nesting.
        Transaction snapshot(reader, vkd::db::TransactionKind::Snapshot);
        EXPECT_EQ(count(), 1);
        // A poster neither waits for the report nor shows in it.
        Transaction tx;
        insert(2, {});
        tx.commit();
        // Still 1, although row 2 is committed by now; only the count after the snapshot ends
        // gives 2.
        EXPECT_EQ(count(), 1);
        snapshot.commit();
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(SampleDbTest, InnerTransactionJoinsTheOuterOne) {
    {
        Transaction outer;
        {
            Transaction inner;
            EXPECT_FALSE(inner.owns());
            insert(1, {});
            // The inner object does not own the transaction, so its commit writes nothing for
            // good. The outer one then ends uncommitted and takes the row with it.
            inner.commit();
        }
        EXPECT_TRUE(db().inTransaction());
    }
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
}

TEST_F(SampleDbTest, TransactionCallsOutOfOrderFail) {
    EXPECT_THROW(db().commit(), DbError);
    EXPECT_THROW(db().rollback(), DbError);
    EXPECT_THROW(db().savepoint("S1"), DbError);
    db().startTransaction();
    EXPECT_THROW(db().startTransaction(), DbError);
    // This rollback succeeds because the refused second start left the first transaction open.
    db().rollback();
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(SampleDbTest, FailedInsertIsRetriedAsUpdateAfterSavepoint) {
    insert(1, {{"T_VAL", Money::fromWhole(10)}});
    Transaction tx;
    insert(2, {{"T_VAL", Money::fromWhole(1)}});
    // PostgreSQL refuses further statements in a transaction after an error until it goes back to
    // a savepoint, so one must be set before the insert that may fail. Row 2 was written earlier
    // and survives the rollback.
    db().savepoint("ANTES_INCLUSAO");
    EXPECT_THROW(insert(1, {{"T_VAL", Money::fromWhole(5)}}), DbError);
    db().rollbackToSavepoint("ANTES_INCLUSAO");
    Query add(db());
    add.setSql("UPDATE TST_AMOSTRA SET T_VAL = T_VAL + :V WHERE T_ID = :ID");
    add.bind("V", Money::fromWhole(5)).bind("ID", 1);
    EXPECT_EQ(add.execute(), 1);
    // Going back to a savepoint does not remove it, so it is released once the update has worked.
    db().releaseSavepoint("ANTES_INCLUSAO");
    tx.commit();

    EXPECT_EQ(read(1, "T_VAL").asMoney(), Money::fromWhole(15));
    EXPECT_EQ(read(2, "T_VAL").asMoney(), Money::fromWhole(1));
}

TEST_F(SampleDbTest, InsertIfMissingKeepsTheFirstRow) {
    Query q(db());
    q.setSql(db().dialect().insertIfMissing("TST_AMOSTRA", {"T_ID", "T_VAL", "T_DAT"}, {"T_ID"}));
    q.bind("T_ID", 1).bind("T_VAL", Money::fromUnits(-1)).bind("T_DAT", QDate(2024, 3, 1));
    q.execute();
    // Only the amount is bound again; key 1 and the date keep their earlier values. The second run
    // therefore meets an existing row and must change nothing, without an error that would spoil
    // the transaction.
    q.bind("T_VAL", Money::fromWhole(99));
    Transaction tx;
    q.execute();
    tx.commit();

    EXPECT_EQ(countRows("TST_AMOSTRA"), 1);
    EXPECT_EQ(read(1, "T_VAL").asMoney(), Money::fromUnits(-1));
    EXPECT_EQ(read(1, "T_DAT").asDate(), QDate(2024, 3, 1));
}

TEST_F(SampleDbTest, UpsertInsertsAMissingRowAndSetsAnExistingOne) {
    const QString sql = db().dialect().upsert("TST_AMOSTRA", {"T_ID", "T_VAL", "T_DAT"}, {"T_ID"});
    // An empty text means the dialect has no such statement, so the test is skipped there.
    if (sql.isEmpty()) GTEST_SKIP() << "no one-statement upsert on " << db().dialect().name().toStdString();
    // Row 2 exists beforehand and row 1 does not, so the loop takes the insert path first and the
    // update path second; both must report one row.
    insert(2, {{"T_VAL", Money::fromWhole(7)}});
    Query q(db());
    q.setSql(sql);
    for (const int id : {1, 2}) {
        q.bind("T_ID", id).bind("T_VAL", Money::fromUnits(-id)).bind("T_DAT", QDate(2024, 3, id));
        EXPECT_EQ(q.execute(), 1) << id;
    }

    EXPECT_EQ(countRows("TST_AMOSTRA"), 2);
    for (const int id : {1, 2}) {
        EXPECT_EQ(read(id, "T_VAL").asMoney(), Money::fromUnits(-id)) << id;
        EXPECT_EQ(read(id, "T_DAT").asDate(), QDate(2024, 3, id)) << id;
    }
}
