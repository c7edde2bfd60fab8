/*
 * Drives the posting service against a test database and reads the tables back. A posting inserts
 * a movement into VKDCAIXA, adds its amount to one day column of the bank's month row in VKDSALDO
 * and, depending on the options, moves the competence date in CTBPARA2; a reversal removes the
 * movement and subtracts the amount. The tests check that these writes stand or fall together, so
 * most refusals are followed by a look at both tables and often at the date. Checks called on
 * their own show a message and return false, while inside a transaction the same refusal arrives
 * as PostingRefused.
 */
#include "PostingFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/MoneyLimit.h"
#include "platform/db/Transaction.h"
#include "support/ScriptedMessages.h"
#include "ledger/PostingRefused.h"
#include "ledger/LedgerTexts.h"

#include <functional>

using vkd::Money;
using vkd::db::Query;
using vkd::db::Transaction;
using vkd::test::PostingTest;
using vkd::test::ScriptedMessages;
using vkd::ledger::ColumnFamily;
using vkd::ledger::PostingOptions;
using vkd::ledger::PostingRefused;
using vkd::ledger::PostingService;
namespace texts = vkd::ledger::texts;

namespace {

// Day 5 sits in column S_DEP05, S_SAQ05 or S_TRA05 and at index 4 of the arrays of a loaded month
// row.
const QDate kMarch5(2024, 3, 5);

// The message a refusal inside the transaction carries.
QString refusalOf(const std::function<void()>& action) {
    // Only PostingRefused is caught. A DbError or any other exception goes through and fails the
    // test, so a database fault cannot pass for a refusal. An action that completes gives a null
    // string, which the batch tests compare with QString() to mean "accepted".
    try {
        action();
    } catch (const PostingRefused& e) {
        return e.text();
    }
    return QString();
}

// Each test starts with company 001 accepting retroactive dates, its competence date on 1 March
// 2024, March open and April closed. May has no month state at all. Tests that need other rules
// change CTBPARA2 or VKDCOMPE themselves.
class PostingServiceTest : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this test the lines
        // below would go on to write to a database that may not be there.
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "1", 0, QDate(2024, 3, 1));
        // "AB" is the state that lets a posting through and "FE" the one that refuses it.
        monthState("001", 2024, 3, "AB");
        monthState("001", 2024, 4, "FE");
    }
    // The book and the month rows as text: every row of the book, every
    // day column of the month rows that is not zero, and the competence date.
    QString books() const {
        // Serves as a before-and-after snapshot: two equal strings mean that the listed columns,
        // the day amounts and the competence date are all the same. Both queries are ordered by
        // their key columns, so the order in which rows were written makes no difference.
        QStringList out;
        Query m(db());
        m.add("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, M_VKD, M_CHE, M_PAR, M_INTEG");
        m.add("FROM VKDCAIXA ORDER BY M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_PAR");
        for (m.open(); !m.eof(); m.next()) {
            QStringList f;
            for (const char* c : {"M_EMP", "M_DAT", "M_BAN", "M_CON", "M_DOC", "M_DES", "M_VAL", "M_FOR", "M_STA",
                                  "M_VKD", "M_CHE", "M_PAR", "M_INTEG"})
                f << m.fieldByName(QString::fromLatin1(c)).asString();
            out << f.join(u'|');
        }
        Query s(db());
        s.setSql("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES");
        for (s.open(); !s.eof(); s.next()) {
            const vkd::ledger::MonthRow r = vkd::ledger::readMonthRow(s);
            QStringList f{r.key.company, r.key.bank, QString::number(r.key.month)};
            // Leaving out zeros keeps a failed comparison readable. A month row whose days are all
            // zero still gives a line with its company, bank and month, so a row created by
            // mistake shows up.
            for (const QString& c : vkd::ledger::dayColumns())
                if (!vkd::ledger::columnValue(r, c).isZero())
                    f << c + u'=' + vkd::ledger::columnValue(r, c).toPlainString(2);
            out << f.join(u'|');
        }
        // The date comes last and is present even when both tables are empty, so a posting that
        // moved only the date changes the text too.
        out << competence().toString(Qt::ISODate);
        return out.join(u'\n');
    }
};

}  // namespace

TEST_F(PostingServiceTest, FirstPostingCreatesTheMonthRowWithZerosAndTheAmount) {
    PostingService posting;
    // Four decimal places are used on purpose: the same value must come back from both the day
    // column and M_VAL without rounding to cents.
    auto m = movement(kMarch5, "00000000000000000001", "123.4567");
    m.instalment = 2;
    m.settledDocument = "NF-88";
    m.cheque = "000123";
    posting.Lanca_Movimento_Bancario(m);

    auto row = vkd::ledger::loadMonthRow(db(), {"001", "001", 2024, 3});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->status, "0");
    EXPECT_EQ(row->opening, Money());
    // The arrays count from zero and the days from one, so index 4 is 5 March. The other 30
    // deposits and all withdrawals and transfers must be stored as zero.
    for (int d = 0; d < 31; ++d) {
        EXPECT_EQ(row->deposits[d], d == 4 ? money("123.4567") : Money()) << d + 1;
        EXPECT_EQ(row->withdrawals[d], Money()) << d + 1;
        EXPECT_EQ(row->transfers[d], Money()) << d + 1;
    }

    Query q(db());
    q.setSql("SELECT * FROM VKDCAIXA");
    q.open();
    // An assertion that stops the test, since the field reads below need a current row.
    ASSERT_EQ(q.rowCount(), 1);
    EXPECT_EQ(q.fieldByName("M_EMP").asString(), "001");
    EXPECT_EQ(q.fieldByName("M_DAT").asDate(), kMarch5);
    EXPECT_EQ(q.fieldByName("M_BAN").asString(), "001");
    EXPECT_EQ(q.fieldByName("M_CON").asString(), "0101");
    EXPECT_EQ(q.fieldByName("M_DOC").asString(), "00000000000000000001");
    EXPECT_EQ(q.fieldByName("M_DES").asString(), "DEPÓSITO DE TESTE");
    EXPECT_EQ(q.fieldByName("M_VAL").asMoney(), money("123.4567"));
    EXPECT_EQ(q.fieldByName("M_STA").asString(), "0");
    EXPECT_EQ(q.fieldByName("M_VKD").asString(), "NF-88");
    EXPECT_EQ(q.fieldByName("M_CHE").asString(), "000123");
    EXPECT_TRUE(q.fieldByName("M_DAT2").isNull());
    EXPECT_EQ(q.fieldByName("M_PAR").asInt(), 2);
    EXPECT_EQ(q.fieldByName("M_INTEG").asString(), "N");
    EXPECT_EQ(competence(), kMarch5);
}

TEST_F(PostingServiceTest, EachPostingLandsInTheColumnOfItsFamilyAndDay) {
    // The last day of the month and a one-digit day are both covered: the column number has two
    // digits, so day 5 is S_DEP05 and not S_DEP5. Withdrawals are given as positive amounts, while
    // a transfer out carries its own minus sign.
    struct Case { QDate date; ColumnFamily family; const char* column; const char* amount; };
    const Case cases[] = {
        {QDate(2024, 3, 31), ColumnFamily::DEP, "S_DEP31", "10.01"},
        {QDate(2024, 3, 31), ColumnFamily::SAQ, "S_SAQ31", "20.02"},
        {QDate(2024, 3, 31), ColumnFamily::TRA, "S_TRA31", "-30.03"},
        {QDate(2024, 3, 5), ColumnFamily::DEP, "S_DEP05", "40.04"},
        {QDate(2024, 3, 5), ColumnFamily::SAQ, "S_SAQ05", "50.05"},
    };
    PostingService posting;
    int n = 0;
    for (const Case& c : cases) {
        // A new document number for each case keeps the keys apart, since several cases share
        // date, bank and account.
        posting.Lanca_Movimento_Bancario(movement(c.date, QString::number(++n), c.amount, c.family));
        EXPECT_EQ(column(c.column, 2024, 3), money(c.amount)) << c.column;
    }
    auto row = vkd::ledger::loadMonthRow(db(), {"001", "001", 2024, 3});
    ASSERT_TRUE(row);
    // Deposits add, withdrawals subtract and transfers add with their sign: 10.01 - 20.02 - 30.03
    // + 40.04 - 50.05 = -50.05, on an opening balance of zero.
    EXPECT_EQ(Saldo_Final_Mes(*row), money("10.01") - money("20.02") - money("30.03") + money("40.04") - money("50.05"));
    // All five postings share company, bank and month, so they must update one row rather than
    // create more.
    EXPECT_EQ(countRows("VKDSALDO"), 1);
}

TEST_F(PostingServiceTest, ReversalRestoresTheColumnAndKeepsTheMonthRow) {
    PostingService posting;
    posting.Lanca_Movimento_Bancario(movement(kMarch5, "A", "10.00", ColumnFamily::SAQ));
    const auto m = movement(kMarch5, "B", "150.00", ColumnFamily::SAQ);
    posting.Lanca_Movimento_Bancario(m);
    EXPECT_EQ(column("S_SAQ05", 2024, 3), money("160.00"));

    // The family has to be the one the movement was posted with, because it selects the column to
    // subtract from: 160.00 - 150.00 leaves the 10.00 of the first withdrawal, and the deposit
    // column stays at zero.
    posting.Estorna_Movimento_Bancario(m.key(), m.amount, ColumnFamily::SAQ);
    EXPECT_EQ(column("S_SAQ05", 2024, 3), money("10.00"));
    EXPECT_EQ(column("S_DEP05", 2024, 3), Money());
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = :D", {{"D", "B"}}), 0);

    // Takes out the last movement of the month as well, which brings the column to zero but must
    // not delete the month row.
    const auto a = movement(kMarch5, "A", "10.00", ColumnFamily::SAQ);
    posting.Estorna_Movimento_Bancario(a.key(), a.amount, ColumnFamily::SAQ);
    EXPECT_EQ(column("S_SAQ05", 2024, 3), Money());
    EXPECT_EQ(countRows("VKDSALDO"), 1);  // all zeros, still there
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(competence(), kMarch5);  // a reversal does not move it
}

TEST_F(PostingServiceTest, AReversalOfAMovementNoLongerThereSubtractsNothing) {
    PostingService posting;
    const auto m = movement(kMarch5, "A", "75.00");
    posting.Lanca_Movimento_Bancario(m);
    posting.Estorna_Movimento_Bancario(m.key(), m.amount, ColumnFamily::DEP);

    struct Case { const char* name; vkd::ledger::MovementKey key; const char* amount; };
    auto other = m.key();
    // The instalment belongs to the key, so a key that differs in nothing else addresses another
    // movement, one that was never posted.
    other.instalment = 1;
    const Case cases[] = {
        {"reversed already", m.key(), "75.00"},
        {"another instalment", other, "75.00"},
    };
    // Puts 5.00 into the same day column, so that a subtraction made in spite of the refusal would
    // show: 5.00 - 75.00 would leave -70.00.
    posting.Lanca_Movimento_Bancario(movement(kMarch5, "C", "5.00"));
    for (const Case& c : cases) {
        EXPECT_EQ(refusalOf([&] { posting.Estorna_Movimento_Bancario(c.key, money(c.amount), ColumnFamily::DEP); }),
                  texts::lancamentoNaoExiste)
            << c.name;
        EXPECT_EQ(column("S_DEP05", 2024, 3), money("5.00")) << c.name;
    }

    // Changed by someone else since it was loaded: the loaded amount no
    // longer matches, so nothing is removed and nothing subtracted.
    const auto c = movement(kMarch5, "C", "5.00");
    // Key and amount must both match the stored movement. Here the key is right and the amount
    // wrong; subtracting it anyway would leave -45.00 in the column.
    EXPECT_EQ(refusalOf([&] { posting.Estorna_Movimento_Bancario(c.key(), money("50.00"), ColumnFamily::DEP); }),
              texts::lancamentoNaoExiste);
    EXPECT_EQ(countRows("VKDCAIXA", "M_DOC = :D", {{"D", "C"}}), 1);
    EXPECT_EQ(column("S_DEP05", 2024, 3), money("5.00"));
}

TEST_F(PostingServiceTest, TheKeyOfTheBookRefusesASecondMovementAtTheSameAddress) {
    PostingService posting;
    const auto m = movement(kMarch5, "A", "75.00");
    posting.Lanca_Movimento_Bancario(m);
    // The first posting moved the competence date to 5 March. Setting it back to 1 March makes
    // visible whether the failed second posting moves it again.
    exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 1)}});

    // Same six address columns, other values: the error handler shows the
    // duplicate key, and the posting's transaction leaves nothing.
    auto again = m;
    // With another amount, a balance update that outlived the failed insert would show as 85.00
    // instead of 75.00.
    again.amount = money("10.00");
    again.description = "OUTRO DEPÓSITO";
    try {
        posting.Lanca_Movimento_Bancario(again);
        ADD_FAILURE() << "the same movement was booked twice";
    } catch (const vkd::db::DbError& e) {
        // A duplicate comes from the key of the table, not from a rule of the service, so it
        // arrives as a DbError and not as PostingRefused.
        EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
    }
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(column("S_DEP05", 2024, 3), money("75.00"));
    EXPECT_EQ(competence(), QDate(2024, 3, 1));

    // Succeeds only if the stored movement still has the first amount, which shows that the second
    // attempt did not overwrite it.
    posting.Estorna_Movimento_Bancario(m.key(), m.amount, ColumnFamily::DEP);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(column("S_DEP05", 2024, 3), Money());
}

TEST_F(PostingServiceTest, RefusedReversalLeavesTheCallersTransactionUsable) {
    PostingService posting;
    const auto m = movement(kMarch5, "A", "75.00");
    {
        // The caller owns this transaction and the service works inside it. A refusal must undo no
        // more than its own work and leave tx open, so that the next posting and the commit still
        // take effect.
        Transaction tx;
        EXPECT_THROW(posting.Estorna_Movimento_Bancario(m.key(), m.amount, ColumnFamily::DEP), PostingRefused);
        posting.Lanca_Movimento_Bancario(movement(kMarch5, "B", "1.00"));
        tx.commit();
    }
    EXPECT_EQ(column("S_DEP05", 2024, 3), money("1.00"));
}

TEST_F(PostingServiceTest, RetroactiveBoundaryAndTheCompetenceDate) {
    // With retroactive entries switched off, the tolerance counts back from the competence date:
    // 10 March less 3 days makes 7 March the earliest accepted date, and 6 March is refused.
    exec("UPDATE CTBPARA2 SET G_ALR = '0', G_TOL = 3, G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 10)}});
    PostingService posting;
    ScriptedMessages messages;
    EXPECT_FALSE(posting.Verifica_Retroativo(QDate(2024, 3, 6)));
    EXPECT_EQ(messages.texts(), QStringList{texts::retroativoNaoPermitido});
    EXPECT_EQ(texts::retroativoNaoPermitido,
              QString::fromUtf8("Atenção !  De acordo com parâmetros estabelecidos, não é permitido lançamentos retroativos"));

    // Checked again inside the posting: the date that fails is not written.
    EXPECT_EQ(refusalOf([&] { posting.Lanca_Movimento_Bancario(movement(QDate(2024, 3, 6), "A", "1.00")); }),
              texts::retroativoNaoPermitido);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDSALDO"), 0);

    // Empties the list of the refusal shown above, so that the check below can prove that an
    // accepted date shows nothing.
    messages.clear();
    EXPECT_TRUE(posting.Verifica_Retroativo(QDate(2024, 3, 7)));
    EXPECT_TRUE(messages.texts().isEmpty());
    posting.Lanca_Movimento_Bancario(movement(QDate(2024, 3, 7), "B", "1.00"));
    // The date follows the accepted movement even backwards, from 10 to 7 March, so the earliest
    // date allowed moves back with it.
    EXPECT_EQ(competence(), QDate(2024, 3, 7));
}

TEST_F(PostingServiceTest, AcceptedRetroactiveEntriesMoveTheCompetenceDateBack) {
    // Here the switch from SetUp still accepts retroactive entries, so a date 27 days back passes
    // although the tolerance is 0.
    exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 28)}});
    PostingService posting;
    EXPECT_TRUE(posting.Verifica_Retroativo(QDate(2024, 3, 1)));
    posting.Lanca_Movimento_Bancario(movement(QDate(2024, 3, 1), "A", "1.00"));
    EXPECT_EQ(competence(), QDate(2024, 3, 1));
}

TEST_F(PostingServiceTest, ACompanyWithoutParametersPassesAndGetsNoCompetenceRow) {
    // Company 002 has no row in CTBPARA2. Without one there is no competence date to compare with,
    // so even a date in the year 2000 passes, and posting must not create the row.
    empresa_atual = "002";
    PostingService posting;
    EXPECT_TRUE(posting.Verifica_Retroativo(QDate(2000, 1, 1)));
    // Goes through although only company 001 has month states, so the open-month check does not
    // depend on the current company having states of its own.
    posting.Lanca_Movimento_Bancario(movement(kMarch5, "A", "1.00"));
    EXPECT_EQ(countRows("CTBPARA2", "C_COD = '002'"), 0);
    EXPECT_EQ(countRows("VKDCAIXA", "M_EMP = '002'"), 1);
}

TEST_F(PostingServiceTest, AClosedOrMissingMonthIsRefused) {
    PostingService posting;
    // April has a state that says closed, May has no state row. Both must be refused with the same
    // text.
    const QDate closed(2024, 4, 1), missing(2024, 5, 31);
    for (const QDate& date : {closed, missing}) {
        // Created anew for each date, so the list holds just the message of the current check.
        ScriptedMessages messages;
        EXPECT_FALSE(posting.Verifica_Mes_Aberto(date));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8("Atenção !  Mes não encontra-se aberto")});
        EXPECT_EQ(refusalOf([&] { posting.Lanca_Movimento_Bancario(movement(date, "A", "1.00")); }),
                  texts::mesNaoAberto);
    }
    EXPECT_TRUE(posting.Verifica_Mes_Aberto(kMarch5));
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
    EXPECT_EQ(competence(), QDate(2024, 3, 1));
}

TEST_F(PostingServiceTest, TheChecksRunAgainAgainstTheRowsAsTheyAreAtPosting) {
    PostingService posting;
    // Both checks pass at this point, as they would when a user opens the entry form. The posting
    // must not rely on these answers, because the state can change before it runs.
    ASSERT_TRUE(posting.Verifica_Mes_Aberto(kMarch5));
    ASSERT_TRUE(posting.Verifica_Retroativo(kMarch5));
    // Meanwhile another user closes the month.
    Query close(openConnection());
    close.setSql("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = 3");
    // Runs on a connection of its own, as a second user would; the same statement is executed
    // again further down to close the month a second time.
    close.execute();
    EXPECT_EQ(refusalOf([&] { posting.Lanca_Movimento_Bancario(movement(kMarch5, "A", "1.00")); }), texts::mesNaoAberto);

    // And a loaded movement is not reversed into the closed month either.
    exec("UPDATE VKDCOMPE SET C_SIT = 'AB'");
    const auto m = movement(kMarch5, "B", "9.00");
    posting.Lanca_Movimento_Bancario(m);
    close.execute();
    EXPECT_EQ(refusalOf([&] { posting.Estorna_Movimento_Bancario(m.key(), m.amount, ColumnFamily::DEP); }),
              texts::mesNaoAberto);
    // The refused reversal leaves both halves in place, the movement and its 9.00 in the day
    // column.
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_EQ(column("S_DEP05", 2024, 3), money("9.00"));
}

TEST_F(PostingServiceTest, NoMessageWhileATransactionIsOpen) {
    PostingService posting;
    ScriptedMessages messages;
    Transaction tx;
    // Outside a transaction the same check on the same closed month shows its text and returns
    // false. With one open it throws instead, so no dialog waits for an answer while the
    // transaction is held.
    EXPECT_THROW(posting.Verifica_Mes_Aberto(QDate(2024, 4, 1)), PostingRefused);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(PostingServiceTest, EachPostersOptionsKeyTheRowsAndMoveTheCompetenceAsItsRuleSays) {
    // Logged into 002 with registries under 001; only 001 has its months open
    // and 002 has parameters. The month row is 002's, whose movement it is.
    empresa_atual = "002";
    parameters("002", "1", 0, QDate(2024, 3, 1));
    struct Case {
        const char* name;
        PostingOptions options;
        QDate date;
        const char* monthRowCompany;  // "" for no month row
        bool movesCompetence;
    };
    // Each case has its own date, so a competence date that moved can be told from the reset value
    // of 1 March. Only the full rule is expected to move it.
    const Case cases[] = {
        {"full rule", PostingOptions::fullRule(), QDate(2024, 3, 2), "002", true},
        {"settlement", PostingOptions::settlement(), QDate(2024, 3, 3), "002", false},
        {"bordereau", PostingOptions::bordereau(), QDate(2024, 3, 7), "002", false},
        {"cheque", PostingOptions::cheque(), QDate(2024, 3, 4), "002", false},
        {"document integration", PostingOptions::documentIntegration(), QDate(2024, 3, 5), "002", false},
        {"receivables", PostingOptions::receivables(), QDate(2024, 3, 6), "002", false},
        {"ticket office", PostingOptions::ticketOffice(), QDate(2024, 3, 8), "002", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Needed before every case, because the full rule leaves the date on 2 March and the later
        // cases expect to find 1 March.
        exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '002'", {{"D", QDate(2024, 3, 1)}});
        PostingService posting(c.options);
        // A bank of its own: the month row is there only by this posting.
        const QString bank = QStringLiteral("B%1").arg(++n);
        vkd::test::registerBanks(db(), {bank});
        posting.Lanca_Movimento_Bancario(movement(c.date, QString::number(n), "7.00", ColumnFamily::DEP, bank));
        // Pads the day to two digits to match the column names, so 2 March gives S_DEP02.
        const QString day = QStringLiteral("S_DEP%1").arg(c.date.day(), 2, 10, QLatin1Char('0'));
        // Looks under both companies: the column must have a value for 002 and none for 001, even
        // though 001 is where the months are open.
        for (const char* company : {"001", "002"})
            EXPECT_EQ(column(day, c.date.year(), c.date.month(), bank, company).has_value(),
                      QLatin1String(company) == QLatin1String(c.monthRowCompany))
                << c.name << " " << company;
        EXPECT_EQ(competence("002"), c.movesCompetence ? c.date : QDate(2024, 3, 1)) << c.name;
    }
}

TEST_F(PostingServiceTest, AMonthRowThatExistsAlreadyIsTakenAsItIs) {
    Transaction tx;
    // The result tells whether a row was inserted. The second call finds one, returns false and
    // must not replace the opening balance of 500.00 with its default.
    EXPECT_TRUE(vkd::ledger::insertMonthRowIfMissing(db(), {"001", "237", 2024, 3}, money("500.00")));
    EXPECT_FALSE(vkd::ledger::insertMonthRowIfMissing(db(), {"001", "237", 2024, 3}));
    // The transaction goes on (on PostgreSQL a failed statement would end it).
    PostingService().Atualiza_Saldo_Dia("237", kMarch5, ColumnFamily::TRA, money("-12.50"));
    tx.commit();
    auto row = vkd::ledger::loadMonthRow(db(), {"001", "237", 2024, 3});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->opening, money("500.00"));
    EXPECT_EQ(row->transfers[4], money("-12.50"));
}

TEST_F(PostingServiceTest, ClosingBalanceIsExactOverLargeStoredColumns) {
    const vkd::ledger::MonthKey key{"001", "341", 2024, 3};
    // A smallest-unit opening balance makes a rounding loss in the large sums visible.
    vkd::ledger::insertMonthRowIfMissing(db(), key, money("0.0001"));
    PostingService posting;
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2024, 3, d);
        // Three updates for each of the 31 days, made directly on the month row without a movement
        // in the book.
        posting.Atualiza_Saldo_Dia("341", date, ColumnFamily::DEP, money("99999999999.9999"));
        posting.Atualiza_Saldo_Dia("341", date, ColumnFamily::SAQ, money("0.0001"));
        posting.Atualiza_Saldo_Dia("341", date, ColumnFamily::TRA, money("-33333333333.3333"));
    }
    auto row = vkd::ledger::loadMonthRow(db(), key);
    ASSERT_TRUE(row);
    // Each day nets 99999999999.9999 - 0.0001 - 33333333333.3333 = 66666666666.6665. Times 31 that
    // is 2066666666666.6615, and the opening 0.0001 makes the last digit 6. A double of this size
    // has steps of about 0.00024, so it could not hold the result.
    EXPECT_EQ(Saldo_Final_Mes(*row), money("2066666666666.6616"));
}

// Each amount lies within the money limit, their sum in one day column does
// not: the posting that would pass it is refused before anything is stored,
// with the same text on every server (PostgreSQL's NUMERIC(18,4) would refuse
// the update in its own words, SQLite would store it).
TEST_F(PostingServiceTest, ADayColumnIsNeverTakenBeyondTheMoneyLimit) {
    const QDate march15(2024, 3, 15);
    const QString refusal =
        texts::diaForaDoLimite(vkd::db::moneyBeyondLimitText(), QStringLiteral("15/03/2024"), QStringLiteral("237"));
    EXPECT_EQ(refusal, QStringLiteral("Atenção !  Valor acima do limite de 99,999,999,999,999.99 que o banco de dados "
                                      "pode gravar. O dia 15/03/2024 do banco 237 passaria dele. Nada foi gravado."));
    // One such amount fits under 99,999,999,999,999.99, two in the same column make
    // 120,000,000,000,000.00 and do not.
    const char* const sixty = "60000000000000.00";
    struct Case {
        const char* name;
        std::function<void(PostingService&)> first;   // committed
        std::function<void(PostingService&)> second;  // refused
    };
    const auto deposit = [&](const char* document) {
        // Captures by copy, because the returned function runs after this call has ended and its
        // document parameter is gone.
        return [=](PostingService& p) { p.Lanca_Movimento_Bancario(movement(march15, document, sixty, ColumnFamily::DEP, "237")); };
    };
    const Case cases[] = {
        {"a second deposit into the stored day", deposit("DEP1"), deposit("DEP2")},
        {"two deposits in one transaction into a month without its row", [](PostingService&) {},
         [&](PostingService& p) {
             // The first deposit creates the month row inside this transaction, so the limit must
             // be checked against a value not yet committed. The refusal of the second leaves the
             // block before commit, and the first deposit is rolled back with it.
             Transaction tx;
             deposit("DEP1")(p);
             deposit("DEP2")(p);
             tx.commit();
         }},
        {"transfers out of the bank", [&](PostingService& p) { p.Atualiza_Saldo_Dia("237", march15, ColumnFamily::TRA, -money(sixty)); },
         [&](PostingService& p) { p.Atualiza_Saldo_Dia("237", march15, ColumnFamily::TRA, -money(sixty)); }},
        {"withdrawals next to a stored deposit", [&](PostingService& p) {
             // The limit applies to each column, not to the day's net. Deposit and withdrawal
             // cancel out here, and a second withdrawal would bring the net to only
             // -60,000,000,000,000.00, yet S_SAQ15 would pass the limit.
             deposit("DEP1")(p);
             p.Lanca_Movimento_Bancario(movement(march15, "SAQ1", sixty, ColumnFamily::SAQ, "237"));
         },
         [&](PostingService& p) { p.Lanca_Movimento_Bancario(movement(march15, "SAQ2", sixty, ColumnFamily::SAQ, "237")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases reuse the same document numbers and bank, so rows left from one would cause
        // duplicate keys or wrong sums in the next.
        for (const char* table : {"VKDCAIXA", "VKDSALDO"}) exec(QStringLiteral("DELETE FROM ") + table);
        exec("UPDATE CTBPARA2 SET G_COM = :D", {{"D", QDate(2024, 3, 1)}});
        PostingService posting;
        c.first(posting);
        // Taken after the committed first step, so the comparison covers what the refused step did
        // and nothing else.
        const QString before = books();
        EXPECT_EQ(refusalOf([&] { c.second(posting); }), refusal);
        EXPECT_EQ(books(), before);
    }
}

TEST_F(PostingServiceTest, ManyMovementsPostedTogetherWriteWhatTheyWouldOneByOne) {
    // Three days' tolerance after the competence date, which each accepted
    // movement of the full rule moves: 12 March accepted first makes 8 March
    // retroactive; 8 March first is accepted and then 12 March too.
    struct Case {
        const char* name;
        std::vector<QDate> dates;
        QString refusal;
    };
    const Case cases[] = {
        {"all accepted", {QDate(2024, 3, 8), QDate(2024, 3, 12), QDate(2024, 3, 12)}, QString()},
        {"retroactive after an earlier one", {QDate(2024, 3, 12), QDate(2024, 3, 8)}, texts::retroativoNaoPermitido},
        {"closed month", {QDate(2024, 3, 8), QDate(2024, 4, 2)}, texts::mesNaoAberto},
    };
    PostingService posting;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vkd::ledger::Movement> movements;
        int n = 0;
        for (const QDate& date : c.dates) {
            // Odd numbers become deposits at bank 001 and even ones withdrawals at bank 237. A
            // batch therefore touches two month rows and two families, and the two movements on 12
            // March differ in bank and document.
            const bool deposit = ++n % 2 == 1;
            movements.push_back(movement(date, QString::number(n), "7.25", deposit ? ColumnFamily::DEP : ColumnFamily::SAQ,
                                         deposit ? QStringLiteral("001") : QStringLiteral("237")));
            movements.back().settledDocument = deposit ? QString() : QStringLiteral("622.20");
            movements.back().cheque = deposit ? QString() : QStringLiteral("000123");
        }
        // The first way posts one movement at a time in a single transaction and sets the
        // reference; the second hands over the whole list. Both must give the same refusal and the
        // same stored rows.
        const std::function<void()> ways[] = {
            [&] {
                Transaction tx;
                for (const auto& m : movements) posting.Lanca_Movimento_Bancario(m);
                tx.commit();
            },
            [&] { posting.postMovements(movements); },
        };
        QStringList outcomes;
        for (const auto& way : ways) {
            for (const char* table : {"VKDCAIXA", "VKDSALDO"}) exec(QStringLiteral("DELETE FROM ") + table);
            // Both ways need the same starting point. From 7 March with 3 days' tolerance, 4 March
            // is the earliest date at first; once 12 March is accepted it becomes 9 March, which
            // is why 8 March then fails.
            exec("UPDATE CTBPARA2 SET G_ALR = '0', G_TOL = 3, G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 7)}});
            EXPECT_EQ(refusalOf(way), c.refusal);
            outcomes << books();
        }
        EXPECT_EQ(outcomes[1], outcomes[0]);
        // A refusal anywhere in the list leaves no movement at all, even though the first one of
        // each refused case was acceptable by itself.
        EXPECT_EQ(countRows("VKDCAIXA"), c.refusal.isEmpty() ? qint64(c.dates.size()) : 0);
    }
}

TEST_F(PostingServiceTest, ARefusalAmongManyLeavesNoneOfThemInTheCallersTransaction) {
    PostingService posting;
    const std::vector<vkd::ledger::Movement> movements{movement(kMarch5, "A", "3.00"),
                                                       movement(QDate(2024, 4, 2), "B", "4.00")};
    {
        Transaction tx;
        // The first movement is valid and the second falls in closed April. The caller catches the
        // refusal and keeps its transaction, so postMovements itself has to take back what it
        // wrote for the first.
        EXPECT_EQ(refusalOf([&] { posting.postMovements(movements); }), texts::mesNaoAberto);
        // The caller goes on and commits what else it wrote.
        posting.Lanca_Movimento_Bancario(movement(kMarch5, "C", "5.00"));
        tx.commit();
    }
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    // Would be 8.00 if the 3.00 of the valid first movement had stayed.
    EXPECT_EQ(column("S_DEP05", 2024, 3), money("5.00"));
    EXPECT_EQ(competence(), kMarch5);
}
