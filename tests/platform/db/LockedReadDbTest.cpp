// The dialect's locked read: what each server is sent, that it runs, and
// that a row read this way cannot be changed by another transaction until
// the reading one ends.

#include "SampleTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

using vkd::db::DbError;
using vkd::db::Dialect;
using vkd::db::Provider;
using vkd::db::Query;
using vkd::db::Transaction;
using vkd::test::SampleDbTest;
using vkd::test::TestBackend;
using vkd::test::TestDatabase;

TEST(LockedRead, EachServerHoldsTheRowItsOwnWay) {
    const QString where = "T_ID = :ID";
    const std::pair<Provider, QString> cases[] = {
        {Provider::PostgreSql, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID FOR SHARE"},
        {Provider::Oracle, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID FOR UPDATE"},
        {Provider::SqlServer, "SELECT T_TXT FROM TST_AMOSTRA WITH (HOLDLOCK) WHERE T_ID = :ID"},
        {Provider::Sqlite, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID"},
    };
    for (const auto& [provider, sql] : cases)
        EXPECT_EQ(Dialect::of(provider).selectLocked("T_TXT", "TST_AMOSTRA", where), sql) << sql.toStdString();
    EXPECT_THROW(Dialect::of(Provider::PostgreSql).selectLocked("T_TXT", "TST; DROP", where), DbError);
}

TEST_F(SampleDbTest, ALockedReadKeepsOthersFromChangingTheRowUntilItsTransactionEnds) {
    insert(1, {{"T_TXT", "AB"}});
    Transaction tx;
    Query q;
    q.setSql(db().dialect().selectLocked("T_TXT", "TST_AMOSTRA", "T_ID = :ID"));
    q.bind("ID", 1);
    q.open();
    EXPECT_EQ(q.fieldByName("T_TXT").asString(), "AB");

    // SQLite lets one writer in at a time already. PostgreSQL (natively or
    // over ODBC) makes the other writer wait, here until its lock timeout.
    if (TestDatabase::backend() == TestBackend::Sqlite) return;
    auto& other = openConnection();
    Query timeout(other);
    timeout.setSql("SET lock_timeout = '200ms'");
    timeout.execute();
    Query change(other);
    change.setSql("UPDATE TST_AMOSTRA SET T_TXT = 'FE' WHERE T_ID = 1");
    EXPECT_THROW(change.execute(), DbError);
    tx.commit();
    EXPECT_EQ(change.execute(), 1);
}

// A registry row its delete takes first, against the writes that name it.
TEST(LockedRead, ARowToDeleteIsHeldAgainstEveryOtherWriterAndReader) {
    const QString where = "T_ID = :ID";
    const std::pair<Provider, QString> cases[] = {
        {Provider::PostgreSql, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID FOR UPDATE"},
        {Provider::Oracle, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID FOR UPDATE"},
        {Provider::SqlServer, "SELECT T_TXT FROM TST_AMOSTRA WITH (XLOCK, ROWLOCK, HOLDLOCK) WHERE T_ID = :ID"},
        {Provider::Sqlite, "SELECT T_TXT FROM TST_AMOSTRA WHERE T_ID = :ID"},
    };
    for (const auto& [provider, sql] : cases)
        EXPECT_EQ(Dialect::of(provider).selectForDelete("T_TXT", "TST_AMOSTRA", where), sql) << sql.toStdString();
    EXPECT_THROW(Dialect::of(Provider::PostgreSql).selectForDelete("T_TXT", "TST; DROP", where), DbError);
}

TEST_F(SampleDbTest, ARowALockedReadHoldsIsNotTakenForItsDeleteUntilTheReaderEnds) {
    insert(1, {{"T_TXT", "AB"}});
    Transaction tx;
    Query q;
    q.setSql(db().dialect().selectLocked("T_TXT", "TST_AMOSTRA", "T_ID = :ID"));
    q.bind("ID", 1);
    q.open();
    if (TestDatabase::backend() == TestBackend::Sqlite) return;
    auto& other = openConnection();
    Query timeout(other);
    timeout.setSql("SET lock_timeout = '200ms'");
    timeout.execute();
    Transaction otherTx(other);
    Query lock(other);
    lock.setSql(other.dialect().selectForDelete("T_TXT", "TST_AMOSTRA", "T_ID = :ID"));
    lock.bind("ID", 1);
    EXPECT_THROW(lock.open(), DbError);
}
