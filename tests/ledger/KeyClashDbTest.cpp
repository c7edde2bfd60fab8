// A write refused by the table's key, told as its path's own check tells it:
// in its own transaction the clash becomes the path's text with nothing
// left; inside a transaction the caller opened it goes on as it is.

#include "ledger/KeyClash.h"
#include "ledger/LedgerTexts.h"
#include "ledger/WriteRefused.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "support/AnotherUser.h"
#include "support/TestDatabase.h"

#include <optional>

using vkd::db::Connection;
using vkd::db::DbError;
using vkd::ledger::WriteRefused;
using vkd::ledger::tellingKeyClash;

namespace {

class KeyClashDbTest : public vkd::test::DbTest {
protected:
    static void insertType(Connection& c, const QString& code) {
        vkd::db::Query q(c);
        q.setSql("INSERT INTO VKDHISTO (H_CO, H_DE) VALUES (:C, 'TIPO')");
        q.bind("C", code);
        q.execute();
    }
    // A write of two types in a transaction of its own, the second one `clash`.
    void writeTwo(const QString& clash) {
        vkd::db::Transaction tx(db());
        insertType(db(), "71");
        insertType(db(), clash);
        tx.commit();
    }
    static std::optional<QString> told() { return QStringLiteral("Atenção !  O tipo 72 já existe. Nada foi gravado."); }
};

TEST_F(KeyClashDbTest, AClashInItsOwnTransactionIsToldWithThePathsTextAndLeavesNothing) {
    insertType(db(), "72");
    try {
        tellingKeyClash(db(), [&] { writeTwo("72"); }, told);
        FAIL() << "not refused";
    } catch (const WriteRefused& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), *told());
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows("VKDHISTO"), 1);

    // No text of its own: the general one.
    try {
        tellingKeyClash(db(), [&] { writeTwo("72"); }, [] { return std::optional<QString>(); });
        FAIL() << "not refused";
    } catch (const WriteRefused& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), vkd::ledger::texts::gravadoAoMesmoTempo);
    }
    EXPECT_EQ(countRows("VKDHISTO"), 1);
}

TEST_F(KeyClashDbTest, AnotherUsersRowCommittedWhileTheWriteWaitsIsToldSo) {
    bool refused = false;
    vkd::test::whileAnotherUserCommits(
        database().settings(), [](Connection& other) { insertType(other, "72"); },
        [&] {
            try {
                tellingKeyClash(db(), [&] { writeTwo("72"); }, told);
            } catch (const WriteRefused& e) {
                refused = QString::fromUtf8(e.what()) == *told();
            }
        });
    EXPECT_TRUE(refused);
    EXPECT_EQ(countRows("VKDHISTO"), 1);
}

TEST_F(KeyClashDbTest, InsideTheCallersTransactionAndForAnyOtherErrorTheFailureGoesOnAsItIs) {
    insertType(db(), "72");
    {
        vkd::db::Transaction outer(db());
        try {
            tellingKeyClash(db(), [&] { insertType(db(), "72"); }, told);
            FAIL() << "not refused";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(db().inTransaction());
    try {
        tellingKeyClash(
            db(),
            [&] {
                vkd::db::Transaction tx(db());
                vkd::db::Query q(db());
                q.setSql("INSERT INTO NO_SUCH_TABLE (X) VALUES (1)");
                q.execute();
                tx.commit();
            },
            told);
        FAIL() << "not refused";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.isDuplicateKey());
    }
    EXPECT_EQ(countRows("VKDHISTO"), 1);
}

}  // namespace
