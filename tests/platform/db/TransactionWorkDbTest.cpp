// Work held back to the end of a transaction: completed as its last
// statements by the commit that ends it, dropped with a rollback, and told of
// savepoints so what a rolled-back part held is forgotten with it.

#include "SampleTable.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/TransactionWork.h"

#include <stdexcept>

using vkd::Money;
using vkd::db::Connection;
using vkd::db::DbError;
using vkd::db::Transaction;
using vkd::db::TransactionWork;
using vkd::test::SampleDbTest;

namespace {

// Its address, not its value, is the key the work is kept under, so work() and keepWork() must
// both be given this same variable.
const char kKey = 0;

// Inserts one row per id held, at completion; a savepoint marks how many
// were held when it was set.
class HeldInserts : public TransactionWork {
public:
    explicit HeldInserts(QStringList* log) : log_(log) {}

    void hold(int id) { ids_.push_back(id); }

    // Inserts go through the connection handed in, in the order the ids were held. A negative id
    // throws midway: with 2 and -1 held, row 2 is already inserted when the exception leaves, so
    // the rollback has a real row to undo.
    void complete(Connection& connection) override {
        *log_ << QStringLiteral("complete");
        for (int id : ids_) {
            if (id < 0) throw std::runtime_error("held write refused");
            vkd::schema::insertRow(connection, QStringLiteral("TST_AMOSTRA"),
                                   {{QStringLiteral("T_ID"), id}, {QStringLiteral("T_VAL"), Money::fromWhole(id)}});
        }
    }
    void savepointSet(const QString& name) override { marks_.push_back({name, ids_.size()}); }
    // Searches from the newest mark, so a name set twice means its latest savepoint, then cuts
    // ids_ to the count noted there: with PARTE set at 1, ids {1, 2} become {1}. An unknown name
    // leaves ids_ as it is.
    void rolledBackTo(const QString& name) override {
        for (auto it = marks_.rbegin(); it != marks_.rend(); ++it)
            if (it->first == name) {
                ids_.resize(it->second);
                return;
            }
    }
    void released(const QString& name) override { *log_ << QStringLiteral("released ") + name; }

private:
    QStringList* log_;
    std::vector<int> ids_;
    std::vector<std::pair<QString, size_t>> marks_;
};

// Creates the work on first use and hands back the same object while it is kept, so the log given
// on later calls is ignored. The casts hold because HeldInserts is the one type kept under kKey
// here.
HeldInserts& heldOn(Connection& c, QStringList* log) {
    if (auto* w = c.work(&kKey)) return static_cast<HeldInserts&>(*w);
    return static_cast<HeldInserts&>(c.keepWork(&kKey, std::make_unique<HeldInserts>(log)));
}

}  // namespace

TEST_F(SampleDbTest, HeldWorkCompletesWhenTheOwnerCommitsAndIsThenGone) {
    QStringList log;
    {
        Transaction outer;
        heldOn(db(), &log).hold(7);
        {
            Transaction inner;  // joined: its commit completes nothing
            heldOn(db(), &log).hold(8);
            inner.commit();
        }
        EXPECT_TRUE(log.isEmpty());
        EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
        insert(1, {});
        outer.commit();
    }
    EXPECT_EQ(log, QStringList{"complete"});
    // Row 1 was inserted directly; 7 and 8 came from the work, 8 having been held inside the
    // joined transaction.
    EXPECT_EQ(countRows("TST_AMOSTRA"), 3);
    EXPECT_EQ(read(8, "T_VAL").asMoney(), Money::fromWhole(8));

    Transaction next;
    EXPECT_EQ(db().work(&kKey), nullptr);
}

TEST_F(SampleDbTest, HeldWorkGoesWithARollbackAndWithWhatASavepointUndid) {
    QStringList log;
    {
        Transaction tx;
        heldOn(db(), &log).hold(1);
        insert(9, {});
    }  // rolled back on unwind
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
    EXPECT_TRUE(log.isEmpty());

    Transaction tx;
    EXPECT_EQ(db().work(&kKey), nullptr);
    heldOn(db(), &log).hold(1);
    db().savepoint("PARTE");
    heldOn(db(), &log).hold(2);
    db().rollbackToSavepoint("PARTE");
    heldOn(db(), &log).hold(3);
    db().releaseSavepoint("PARTE");
    tx.commit();
    // Rolling back to PARTE dropped id 2 but left the work in place, so id 3 joined id 1 and both
    // are inserted after the release.
    EXPECT_EQ(log, (QStringList{"released PARTE", "complete"}));
    EXPECT_EQ(countRows("TST_AMOSTRA"), 2);
    EXPECT_EQ(countRows("TST_AMOSTRA", "T_ID = 2"), 0);
}

TEST_F(SampleDbTest, AFailedCompletionRollsTheTransactionBack) {
    QStringList log;
    // With no transaction open there is no commit to complete the work, so keeping it is refused.
    EXPECT_THROW(db().keepWork(&kKey, std::make_unique<HeldInserts>(&log)), DbError);
    EXPECT_THROW(
        {
            Transaction tx;
            insert(1, {});
            heldOn(db(), &log).hold(2);
            heldOn(db(), &log).hold(-1);
            tx.commit();
        },
        std::runtime_error);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows("TST_AMOSTRA"), 0);
}
