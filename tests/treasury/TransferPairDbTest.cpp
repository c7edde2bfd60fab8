// The transfer-pair writer: the VKDTRANS row, the two signed transfer columns
// and the two movements posted and taken back once, several transfers in one
// transaction all or nothing, and users transferring at once.

#include "ledger/PostingFixture.h"

#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "treasury/TransferPair.h"
#include "treasury/TreasuryTexts.h"

#include <map>

using vkd::Money;
using vkd::db::Query;
using vkd::ledger::PostingRefused;
using vkd::treasury::Transfer;
using vkd::treasury::TransferPairs;
using vkd::test::PostingTest;
namespace texts = vkd::treasury::texts;

// Google Test finds this by argument-dependent lookup, so a failed comparison shows the string as
// quoted text instead of as a sequence of QChar elements.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QDate kMarch5(2024, 3, 5);

// The receiving bank comes first and the paying bank second: transfer("001", "002", "500.00", ...)
// moves 500.00 out of 002 and into 001. The company is read from empresa_atual at the time of the
// call.
Transfer transfer(const QString& to, const QString& from, const char* amount, const QString& document,
                  const QDate& date = kMarch5) {
    Transfer t;
    t.company = empresa_atual.str();
    t.date = date;
    t.receivingBank = to;
    t.payingBank = from;
    t.description = QStringLiteral("REFORÇO DE CAIXA");
    t.amount = Money::parseOrThrow(QString::fromLatin1(amount));
    t.document = document;
    return t;
}

class Transfers : public PostingTest {
protected:
    // A skip in the base SetUp only returns from that function, hence the check before touching
    // the database. Only March 2024 is opened, which is what makes an April transfer refusable,
    // and the competence date starts at 20 March, later than the 5 March most transfers use, so a
    // posting that moves it back is visible.
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "1", 0, QDate(2024, 3, 20));
        monthState("001", 2024, 3, "AB");
    }

    struct Side {
        QString description, document, account;
        Money amount;
    };
    // Keyed by bank, so a second movement of the same bank would replace the first; it suits a
    // database holding a single pair. The values shared by both sides are checked here while
    // reading, and the ones that differ are returned.
    std::map<QString, Side> movements() const {
        std::map<QString, Side> sides;
        Query q(db());
        q.setSql("SELECT M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_PAR, M_STA, M_INTEG FROM VKDCAIXA");
        q.open();
        for (; !q.eof(); q.next()) {
            EXPECT_EQ(q.fieldByName("M_PAR").asInt(), 0);
            EXPECT_EQ(q.fieldByName("M_STA").asString(), "0");
            EXPECT_EQ(q.fieldByName("M_INTEG").asString(), "N");
            sides[q.fieldByName("M_BAN").asString()] = {q.fieldByName("M_DES").asString(), q.fieldByName("M_DOC").asString(),
                                                       q.fieldByName("M_CON").asString(), q.fieldByName("M_VAL").asMoney()};
        }
        return sides;
    }
    // A missing month row reads as -999, an amount no test expects, so it fails a comparison
    // instead of passing for a zero balance.
    Money tra(const QString& bank, int day = 5) const {
        return column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::TRA, day), 2024, 3, bank).value_or(money("-999"));
    }
};

TEST_F(Transfers, APairPostsBothSignedColumnsAndBothMovementsAndComesBackOnce) {
    TransferPairs pairs;
    pairs.post(transfer("001", "002", "500.00", "DOC1"));

    EXPECT_EQ(tra("001"), money("500.00"));
    EXPECT_EQ(tra("002"), money("-500.00"));
    const auto sides = movements();
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides.at("001").account, "000T");
    EXPECT_EQ(sides.at("001").description, "TRANSFERENCIA DO BANCO 002");
    EXPECT_EQ(sides.at("002").account, "999T");
    EXPECT_EQ(sides.at("002").description, "TRANSFERENCIA PARA O BANCO 001");
    // Both movements carry the positive amount. The direction shows in the account, 000T for
    // receiving and 999T for paying, while the sign appears only in the day columns.
    for (const auto& [bank, side] : sides) {
        EXPECT_EQ(side.document, "T_DOC1") << bank.toStdString();
        EXPECT_EQ(side.amount, money("500.00")) << bank.toStdString();
    }
    EXPECT_EQ(competence(), kMarch5);  // moved back, as every posting of the rule does
    const auto stored = pairs.load("001", kMarch5, "DOC1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integrated, "N");
    EXPECT_EQ(stored->receivingBank, "001");
    EXPECT_EQ(stored->payingBank, "002");

    pairs.remove(*stored);
    // Zero here, not -999: the removal brings the columns back to zero and leaves the month rows
    // in place.
    EXPECT_EQ(tra("001"), Money());
    EXPECT_EQ(tra("002"), Money());
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDTRANS"), 0);
    // A second removal of the same loaded transfer finds nothing and
    // subtracts nothing.
    try {
        // Without the refusal a repeated removal would subtract again and leave 001 at -500.00 and
        // 002 at 500.00.
        pairs.remove(*stored);
        ADD_FAILURE() << "removed twice";
    } catch (const PostingRefused& e) {
        EXPECT_EQ(e.text(), texts::transferenciaNaoExiste);
    }
    EXPECT_EQ(tra("001"), Money());
    EXPECT_EQ(tra("002"), Money());
}

TEST_F(Transfers, DocumentsAreStoredAndComparedInOneForm) {
    TransferPairs pairs;
    pairs.post(transfer("001", "002", "1.00", "AB"));
    pairs.post(transfer("001", "002", "2.00", "12345678"));
    for (const char* typed : {"AB", " AB", "AB  ", "12345678"}) EXPECT_TRUE(pairs.load("001", kMarch5, typed)) << typed;
    for (const char* typed : {" AB ", "12345678"}) pairs.remove(*pairs.load("001", kMarch5, typed));
    EXPECT_EQ(countRows("VKDTRANS") + countRows("VKDCAIXA"), 0);
    // The movement's document is ten characters long: the prefix and eight characters fill it
    // exactly, while the seven of 010_100 make nine and get one trailing space.
    EXPECT_EQ(vkd::treasury::transferMovementDocument("12345678"), "T_12345678");
    EXPECT_EQ(vkd::treasury::transferMovementDocument("010_100"), "T_010_100 ");
}

TEST_F(Transfers, RefusedRemovalsAndPostingsLeaveEverythingAsItWas) {
    TransferPairs pairs;
    pairs.post(transfer("001", "002", "500.00", "DOC1"));
    // Loaded once and kept while the rows change underneath, so each removal below works from what
    // a user saw earlier.
    const Transfer loaded = *pairs.load("001", kMarch5, "DOC1");
    struct Case {
        const char* what;
        std::function<void()> change;
        QString text;
    };
    // The cases build on each other and their order matters. The second sets T_INTEG back to N so
    // that only the amount differs, the third restores 500 before deleting the paying movement,
    // and the last runs with that movement still gone, so the closed month must be reported ahead
    // of it.
    const Case cases[] = {
        {"integrated", [&] { exec("UPDATE VKDTRANS SET T_INTEG = 'S'"); }, texts::transferenciaIntegrada},
        {"changed amount", [&] { exec("UPDATE VKDTRANS SET T_INTEG = 'N', T_VAL = :V", {{"V", money("600")}}); }, texts::transferenciaNaoExiste},
        {"a movement gone",
         [&] {
             exec("UPDATE VKDTRANS SET T_VAL = :V", {{"V", money("500")}});
             exec("DELETE FROM VKDCAIXA WHERE M_BAN = '002'");
         },
         vkd::ledger::texts::lancamentoNaoExiste},
        {"month closed", [&] { exec("UPDATE VKDCOMPE SET C_SIT = 'FE'"); }, vkd::ledger::texts::mesNaoAberto},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Counted after the change, so the rows a case deletes itself are not held against the
        // removal.
        const qint64 rows = countRows("VKDTRANS") + countRows("VKDCAIXA");
        try {
            // The refusal leaves this block before the commit, and the transaction's end undoes
            // whatever the removal had already done.
            vkd::db::Transaction tx;
            pairs.remove(loaded);
            tx.commit();
            ADD_FAILURE() << "removed";
        } catch (const PostingRefused& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        EXPECT_EQ(countRows("VKDTRANS") + countRows("VKDCAIXA"), rows);
        EXPECT_EQ(tra("001"), money("500.00"));
        EXPECT_EQ(tra("002"), money("-500.00"));
    }

    // The month is reopened so that each refusal below comes from the transfer itself: the same
    // bank on both sides, a zero amount, and a date in a month that is not open.
    exec("UPDATE VKDCOMPE SET C_SIT = 'AB'");
    const QDate competenceBefore = competence();
    for (const Transfer& refused :
         {transfer("003", "003", "1.00", "SAME"), transfer("003", "004", "0", "ZERO"),
          transfer("003", "004", "1.00", "APRIL", QDate(2024, 4, 2))}) {
        EXPECT_THROW(pairs.post(refused), PostingRefused) << refused.document.toStdString();
    }
    // The document of a posted transfer, on its date: refused by the key.
    EXPECT_THROW(pairs.post(transfer("003", "004", "1.00", "DOC1")), vkd::db::DbError);
    EXPECT_EQ(countRows("VKDTRANS"), 1);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);  // the paying movement deleted above
    // No value at all, rather than zero: the refused postings did not even create a March row for
    // bank 003.
    EXPECT_FALSE(column("S_TRA05", 2024, 3, "003"));
    EXPECT_EQ(competence(), competenceBefore);
}

TEST_F(Transfers, SeveralInOneTransactionLandTogetherOrNotAtAll) {
    TransferPairs pairs;
    {
        vkd::db::Transaction tx;
        pairs.post(transfer("010", "100", "150.00", "010_100"));
        pairs.post(transfer("012", "100", "20.00", "012_100"));
        // The third one's receiving movement is already booked.
        exec("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, M_VKD, M_CHE, "
             "M_PAR, M_INTEG) VALUES ('001', :D, '011', '000T', 'T_011_100', 'X', 1, '', '0', '', '', 0, 'N')",
             {{"D", kMarch5}});
        EXPECT_THROW(pairs.post(transfer("011", "100", "5.00", "011_100")), vkd::db::DbError);
    }
    // The block ended without a commit, so the two transfers that had succeeded go too, along with
    // the movement inserted by hand.
    EXPECT_EQ(countRows("VKDTRANS"), 0);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
    // The competence date is part of the same transaction and returns to 20 March.
    EXPECT_EQ(competence(), QDate(2024, 3, 20));
}

// Two users transferring at once, the same banks the opposite ways, each
// transfer moving the competence date: none waits on the other in turn, and
// every column equals the transfers that stayed.
TEST_F(Transfers, UsersTransferringAtOnceBetweenTheSameBanksAllLand) {
    // SQLite lets one writer in at a time, so it gets fewer rounds.
    const bool lighter = vkd::test::TestDatabase::backend() == vkd::test::TestBackend::Sqlite;
    const int perUser = lighter ? 20 : 150;
    const auto thrown = onThreads(2, [&](int user, vkd::db::Connection& connection) {
        // Bound to this thread's connection, the one its transaction runs on.
        TransferPairs pairs(vkd::ledger::PostingOptions::fullRule(), connection);
        for (int i = 0; i < perUser; ++i) {
            // Days run from 1 to 28 and start over, i = 28 giving day 1 again, so both users keep
            // meeting on the same day columns.
            const QDate date(2024, 3, 1 + i % 28);
            // The user number keeps the two users' documents apart on a shared date.
            const QString document = QStringLiteral("U%1N%2").arg(user).arg(i);
            vkd::db::Transaction tx(connection);
            if (user == 0)
                pairs.post(transfer("001", "002", "10.00", document, date));
            else
                pairs.post(transfer("002", "001", "1.00", document, date));
            // Every third one is taken back in the same transaction.
            if (i % 3 == 0) pairs.remove(*pairs.load("001", date, document));
            tx.commit();
        }
    });
    for (const QString& t : thrown) EXPECT_EQ(t, QString());
    Money expected001, expected002;
    for (int day = 1; day <= 31; ++day) {
        Query q(db());
        // The net seen from bank 001. With 20 rounds, day 2 holds 10.00 received and 1.00 paid, so
        // 001 must show 9.00 and 002 -9.00. A day without transfers sums to NULL, which has to
        // read as zero.
        q.setSql("SELECT SUM(CASE WHEN T_BAD = '001' THEN T_VAL ELSE 0 - T_VAL END) AS V FROM VKDTRANS WHERE T_DAT = :D");
        if (day > 28) continue;
        q.bind("D", QDate(2024, 3, day));
        q.open();
        const Money net = q.fieldByName("V").asMoney();
        EXPECT_EQ(tra("001", day), net) << day;
        EXPECT_EQ(tra("002", day), Money() - net) << day;
    }
    // Rounds 0, 3, 6 and so on are taken back, a third rounded up: of 20 rounds 7 go and 13 stay,
    // so two users keep 26 transfers and 52 movements.
    const qint64 kept = 2 * (perUser - (perUser + 2) / 3);
    EXPECT_EQ(countRows("VKDTRANS"), kept);
    EXPECT_EQ(countRows("VKDCAIXA"), 2 * kept);
}

}  // namespace
