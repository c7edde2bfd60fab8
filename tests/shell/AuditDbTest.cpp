/*
 * Checks the audit row that Gravar_Auditoria adds to AUDITORI for a change to another table. The
 * change and its audit row share the caller's transaction, so they are committed or rolled back
 * together, and without a transaction the call is refused. The text kept is the statement with its
 * values written in, its apostrophes turned into double quotes and its length held to 500. The
 * tests log a user in first, since the row carries the user's name, then write and read AUDITORI
 * back.
 */
#include "MainWindowFixture.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/Audit.h"
#include "support/FixedNow.h"

#include <QDate>

namespace {

using vkd::test::MainWindowTest;

class Audit : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("1", "gerente", "ger123");
        ASSERT_TRUE(window->loggedIn());
    }
};

TEST_F(Audit, WritesTheSevenValuesInsideTheCallersTransaction) {
    // The time has seconds past the half minute, so the expected 23:59 shows that they are cut off
    // and not rounded up to the next day.
    const vkd::test::FixedNow clock({QDate(2024, 2, 29), QTime(23, 59, 30)});
    vkd::db::Query write;
    write.add("INSERT INTO ESTALMOX (A_CO, A_NO) VALUES (:CO, :NO)");
    write.bind("CO", "009").bind("NO", "D'OESTE");
    {
        vkd::db::Transaction tx;
        write.execute();
        window->Gravar_Auditoria("ESTALMOX", op_inclusao, write);
        tx.commit();
    }
    ASSERT_EQ(countRows("AUDITORI"), 1);
    vkd::db::Query q;
    q.add("SELECT A_USU, A_SIS, A_DAT, A_HOR, A_TAB, A_OPE, A_TXT FROM AUDITORI");
    q.open();
    EXPECT_EQ(q.fieldByName("A_USU").asString(), "GERENTE");
    EXPECT_EQ(q.fieldByName("A_SIS").asString(), "VKD");
    EXPECT_EQ(q.fieldByName("A_DAT").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.fieldByName("A_HOR").asString(), "23:59");
    EXPECT_EQ(q.fieldByName("A_TAB").asString(), "ESTALMOX");
    EXPECT_EQ(q.fieldByName("A_OPE").asString(), "I");
    // The values written in, the apostrophes as double quotes.
    EXPECT_EQ(q.fieldByName("A_TXT").asString(),
              "INSERT INTO ESTALMOX (A_CO, A_NO) VALUES (\"009\", \"D\"\"OESTE\")");
}

TEST_F(Audit, GoesWithTheTransactionThatIsRolledBack) {
    {
        vkd::db::Transaction tx;
        exec("UPDATE ESTALMOX SET A_NO = 'X' WHERE A_CO = '001'");
        window->Gravar_Auditoria("ESTALMOX", op_alteracao, "UPDATE ESTALMOX SET A_NO = 'X' WHERE A_CO = '001'");
        // Inside the transaction the row can already be seen, so the zero after the block comes
        // from the rollback and not from a write that never happened.
        EXPECT_EQ(countRows("AUDITORI"), 1);
    }  // no commit
    EXPECT_EQ(countRows("AUDITORI"), 0);
    EXPECT_EQ(readText("SELECT A_NO FROM ESTALMOX WHERE A_CO = '001'"), "ALMOXARIFADO CENTRAL");
}

TEST_F(Audit, KeepsTheFirst500CharactersWithDoubleQuotes) {
    // With a pattern of three characters the 500th is an apostrophe, so the last character kept is
    // also one that has to be replaced. Each replacement is one for one and leaves the length at
    // 500.
    QString text;
    while (text.size() < 600) text += "A'B";
    text.truncate(600);
    {
        vkd::db::Transaction tx;
        window->Gravar_Auditoria("VKDDOCUM", op_exclusao, text);
        tx.commit();
    }
    const QString stored = readText("SELECT A_TXT FROM AUDITORI");
    EXPECT_EQ(stored.size(), 500);
    EXPECT_EQ(stored, text.left(500).replace('\'', '"'));
    EXPECT_FALSE(stored.contains('\''));
}

TEST_F(Audit, CutsWhereACharacterEnds) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x8C");  // two UTF-16 units
    const QString accented = QString::fromUtf8("e\xCC\x81");        // a letter and its accent
    const struct {
        QString text;
        QString kept;
    } cases[] = {
        {QString(499, 'A') + emoji, QString(499, 'A')},
        {QString(498, 'A') + emoji + "B", QString(498, 'A') + emoji},
        {QString(499, 'A') + accented, QString(499, 'A')},
        {QString(497, 'A') + accented + "B", QString(497, 'A') + accented + "B"},
    };
    for (const auto& c : cases) {
        // Each case needs an empty table, because the text is read back without a condition.
        exec("DELETE FROM AUDITORI");
        {
            vkd::db::Transaction tx;
            window->Gravar_Auditoria("VKDDOCUM", op_exclusao, c.text);
            tx.commit();
        }
        EXPECT_EQ(readText("SELECT A_TXT FROM AUDITORI"), c.kept) << c.text.size();
    }
}

TEST_F(Audit, RefusesToWriteOutsideATransaction) {
    EXPECT_THROW(window->Gravar_Auditoria("VKDDOCUM", op_inclusao, "X"), std::logic_error);
    // The refusal comes before anything is written.
    EXPECT_EQ(countRows("AUDITORI"), 0);
}

}  // namespace
