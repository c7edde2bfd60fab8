// The settlement's writes, on their own connection: what is stored and
// posted, where, what a refusal leaves, and users settling at once.

#include "ledger/PostingFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "payables/PayablesTexts.h"
#include "payables/Settlement.h"
#include "payables/WriteRefused.h"
#include "platform/db/Connection.h"

#include <mutex>

using vkd::Money;
using vkd::db::Connection;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
using vkd::payables::SettlementRequest;
using vkd::payables::settle;
using vkd::test::PostingTest;

namespace {

// The tenth-odd choice of day matters to the assertions: the 12th makes S_SAQ12 the column of the
// month row to look at, and March is the month SetUp opens.
const QDate kPaid(2024, 3, 12);
const QDate kNewDue(2024, 4, 10);

// Fixture for settling one instalment: instalment() stores an open row and returns it as a user
// would have had it listed, request() turns that row into a payment, and stored(), posted() and
// written() read back what settle() left in the document table and the cash book.
class Settlement : public PostingTest {
protected:
    // A skip in the base SetUp only leaves the base method, so it is checked again here before
    // anything touches the database.
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "0", 5, QDate(2024, 3, 1));
        // "AB" is the open state; the refusal test sets the same month to "FE" to close it.
        monthState("001", 2024, 3, "AB");
    }

    // Inserts the row directly, without the register. Its account 0301 and bank 001 differ from
    // the 0302 and 237 of request(), so an assertion on bank 237 shows that the bank paid from was
    // used and not the one on the document.
    DocumentRow instalment(const QString& document, const char* value, const char* additions = "0",
                           const char* discounts = "0", const char* advances = "0", int number = 1,
                           const QString& supplier = "A-0001") {
        DocumentRow r;
        // Read at the time of the call, so a test that works under another company has to set
        // empresa_atual before it creates the instalment.
        r.company = empresa_atual.str();
        r.supplier = supplier;
        r.document = document;
        r.type = "01";
        r.emitted = QDate(2024, 2, 20);
        r.typed = QDate(2024, 2, 21);
        r.due = QDate(2024, 3, 10);
        r.value = money(value);
        r.additions = money(additions);
        r.discounts = money(discounts);
        r.advances = money(advances);
        r.account = "0301";
        r.bank = "001";
        r.description = "COMPRA";
        r.instalment = number;
        r.index = "00";
        r.user = "GERENTE";
        DocumentRows(db()).insert(r);
        return r;
    }

    // The listed row travels whole in the request, which is how a row changed after it was listed
    // can be told from one that was not.
    static SettlementRequest request(const DocumentRow& listed, const char* amount) {
        SettlementRequest s;
        s.listed = listed;
        s.date = kPaid;
        s.amount = money(amount);
        s.account = "0302";
        s.bank = "237";
        s.type = "03";
        s.newDue = kNewDue;
        s.user = "GERENTE";
        s.auditUser = "GERENTE   ";
        return s;
    }

    // Takes the number separately from the row, so the row a test started from also finds its
    // remainder. A missing row fails the expectation and yields an empty one, and the test goes on
    // to report the rest.
    DocumentRow stored(const DocumentRow& r, int number) const {
        auto row = DocumentRows(db()).load({r.company, r.supplier, r.document, number});
        EXPECT_TRUE(row.has_value()) << r.document.toStdString() << " " << number;
        return row.value_or(DocumentRow{});
    }
    // Looks up by document number alone, so it suits documents with a single movement; with none
    // it gives zero.
    Money posted(const QString& document) const {
        vkd::db::Query q(db());
        q.add("SELECT M_VAL FROM VKDCAIXA WHERE M_VKD = :D");
        q.bind("D", document);
        q.open();
        return q.eof() ? Money() : q.fieldByName("M_VAL").asMoney();
    }
    // Everything a settlement writes, to show a refused one left nothing.
    std::vector<qint64> written() const {
        // The first count rises when an instalment is marked paid, the second when a remainder is
        // added. These are counts, so a value changed inside an existing row does not show in
        // them.
        return {countRows("VKDDOCUM", "D_PAG IS NOT NULL"), countRows("VKDDOCUM"), countRows("VKDCAIXA"),
                countRows("VKDSALDO"), countRows("AUDITORI")};
    }
};

// The net is value plus additions less discounts and advances: 500.00 + 12.50 - 3.00 - 100.00 =
// 409.50. The paid row keeps its additions, discounts and advances, so a partial payment has to
// show in its value: paying 0.01 of those 409.50 leaves a value of 90.51, since 90.51 + 12.50 -
// 103.00 = 0.01.
TEST_F(Settlement, StoredNetValuePaidAndPostedAgreeAndTheRemainderKeepsTheRest) {
    struct Case {
        const char* name;
        const char* value;
        const char* additions;
        const char* discounts;
        const char* advances;
        const char* paid;
        const char* remainder;  // "" for a full settlement
    };
    // The five paid amounts, 250.00 + 100.00 + 409.50 + 0.01 + 249.99, make the 1009.50 expected
    // in the day's column at the end, so a changed or added case changes that total too.
    const Case cases[] = {
        {"full, discount", "300.00", "0", "50.00", "0", "250.00", ""},
        {"partial, discount", "300.00", "0", "50.00", "0", "100.00", "150.00"},
        {"full, additions and advance", "500.00", "12.50", "3.00", "100.00", "409.50", ""},
        {"partial, additions and advance", "500.00", "12.50", "3.00", "100.00", "0.01", "409.49"},
        {"partial, all of it but a cent", "250.00", "0", "0", "0", "249.99", "0.01"},
    };
    // A document number per case keeps posted() and the row count on that case's rows.
    int n = 0;
    for (const Case& c : cases) {
        const QString document = QStringLiteral("DOC %1").arg(++n);
        const DocumentRow before = instalment(document, c.value, c.additions, c.discounts, c.advances);
        const auto outcome = settle(request(before, c.paid), db());
        const DocumentRow paid = stored(before, 1);
        EXPECT_TRUE(outcome.posted) << c.name;
        EXPECT_EQ(paid.net(), money(c.paid)) << c.name;
        EXPECT_EQ(posted(document), money(c.paid)) << c.name;
        EXPECT_EQ(paid.additions, before.additions) << c.name;
        EXPECT_EQ(paid.discounts, before.discounts) << c.name;
        EXPECT_EQ(paid.advances, before.advances) << c.name;
        EXPECT_EQ(paid.paid, kPaid) << c.name;
        EXPECT_EQ(paid.status, "1") << c.name;
        // An empty remainder text means a full settlement: the outcome then reports number 0 and
        // the document still has its single row.
        if (*c.remainder == 0) {
            EXPECT_EQ(outcome.remainder, 0) << c.name;
            EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = :D", {{"D", document}}), 1) << c.name;
            continue;
        }
        // Fatal, because the row of number 2 is loaded next. The document held only instalment 1,
        // so the remainder takes 2.
        ASSERT_EQ(outcome.remainder, 2) << c.name;
        const DocumentRow rest = stored(before, 2);
        EXPECT_EQ(rest.net(), money(c.remainder)) << c.name;
        // The split neither loses nor gains a cent against the net before it.
        EXPECT_EQ(paid.net() + rest.net(), before.net()) << c.name;
        EXPECT_EQ(rest.status, "0") << c.name;
        EXPECT_FALSE(rest.paid.isValid()) << c.name;
    }
    // Every withdrawal in the day's column of the bank paid from.
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("1009.50"));
}

TEST_F(Settlement, PostsIntoTheMonthRowOfTheCompanyItPostsUnderAndLeavesTheCompetenceDate) {
    // Logged into 002 with registries under 001: the month row is the one of
    // the company the movement is written under, which alone feeds it.
    empresa_atual = "002";
    // Follows the change of company, as instalment() below does. The month state set in SetUp is
    // that of 001; here 002 is given parameters only.
    parameters("002", "1", 0, QDate(2024, 3, 1));
    const DocumentRow r = instalment("NF 77", "80.00");
    settle(request(r, "80.00"), db());
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237", "002"), money("80.00"));
    EXPECT_FALSE(column("S_SAQ12", 2024, 3, "237", "001").has_value());
    EXPECT_EQ(readText("SELECT M_EMP FROM VKDCAIXA WHERE M_VKD = 'NF 77'"), "002");
    // The movement is dated the 12th, yet the competence date stays at the 1st, as given to
    // parameters() above.
    EXPECT_EQ(competence("002"), QDate(2024, 3, 1));
}

// Cases run one after another on the same instalment, so each undo has to restore exactly what its
// arrange changed; the next case and the closing settlement depend on it.
TEST_F(Settlement, ARefusalInsideTheTransactionLeavesNothing) {
    const DocumentRow r = instalment("NF 10", "250.00");
    // Taken once for the whole table. It stays valid because the arrangements only update rows in
    // place or fill VKDUSU_CONTAS, which written() does not count.
    const auto before = written();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString refusal;
        std::function<void()> undo;
    };
    // The 18th lies six days after the payment date, one more than the 5 given to parameters() in
    // SetUp. Renumbering the row to 9 makes the listed key find nothing while the row count stays
    // the same. A user with rows in VKDUSU_CONTAS is held to those accounts, here 0301 and not
    // 0302; with the table empty the same request goes through.
    const Case cases[] = {
        {"month closed meanwhile", [&] { exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_EMP = '001'"); },
         vkd::ledger::texts::mesNaoAberto, [&] { exec("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_EMP = '001'"); }},
        {"competence moved past the tolerance",
         [&] { exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 18)}}); },
         vkd::ledger::texts::retroativoNaoPermitido,
         [&] { exec("UPDATE CTBPARA2 SET G_COM = :D WHERE C_COD = '001'", {{"D", QDate(2024, 3, 1)}}); }},
        {"values changed since listed", [&] { exec("UPDATE VKDDOCUM SET D_DSC = 10 WHERE D_DOC = 'NF 10'"); },
         vkd::payables::texts::alteradoPorOutro, [&] { exec("UPDATE VKDDOCUM SET D_DSC = 0 WHERE D_DOC = 'NF 10'"); }},
        {"removed since listed", [&] { exec("UPDATE VKDDOCUM SET D_PAR = 9 WHERE D_DOC = 'NF 10'"); },
         vkd::payables::texts::naoExisteMaisBaixa, [&] { exec("UPDATE VKDDOCUM SET D_PAR = 1 WHERE D_DOC = 'NF 10'"); }},
        // The remainder is a document typed for the user on the account given (0302).
        {"remainder on an account outside the user's list",
         [&] { exec("INSERT INTO VKDUSU_CONTAS (UC_USU, UC_CON) VALUES ('GERENTE', '0301')"); },
         vkd::payables::texts::naoAutorizadoIncluir, [&] { exec("DELETE FROM VKDUSU_CONTAS"); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Stays empty if settle() throws nothing, which then fails against the expected text.
        // Refusals come as two types, one from the ledger's posting rules and one from the
        // payables' own writes.
        QString refusal;
        try {
            settle(request(r, "100.00"), db());
        } catch (const vkd::ledger::PostingRefused& e) {
            refusal = e.text();
        } catch (const vkd::payables::WriteRefused& e) {
            refusal = QString::fromStdString(e.what());
        }
        EXPECT_EQ(refusal, c.refusal) << c.name;
        EXPECT_EQ(written(), before) << c.name;
        // A transaction still open would take the undo below into it, and the cases after it as
        // well.
        EXPECT_FALSE(db().inTransaction()) << c.name;
        c.undo();
    }
    // Nothing was left in the way of the settlement itself.
    settle(request(r, "100.00"), db());
    // 250.00 less the 100.00 paid. The remainder gets number 2, so the refused attempts used up
    // none.
    EXPECT_EQ(stored(r, 2).value, money("150.00"));
}

// The instalment is still marked paid; only the posting is left out, and the outcome says so.
TEST_F(Settlement, AMovementTheCashBookHoldsIsNotPostedAgain) {
    const DocumentRow r = instalment("NF 20", "90.00");
    // Written straight into the cash book, which leaves the month row alone. The missing day
    // column at the end therefore shows that the settlement added nothing to it.
    vkd::schema::insertRow(db(), "VKDCAIXA",
                           {{"M_EMP", "001"}, {"M_DAT", kPaid}, {"M_BAN", "237"}, {"M_CON", "0302"}, {"M_DOC", "NF 20"},
                            {"M_DES", "CHEQUE"}, {"M_VAL", money("90.00")}, {"M_FOR", "A-0001"}, {"M_STA", "0"},
                            {"M_VKD", "NF 20"}, {"M_CHE", "000123"}, {"M_DAT2", QDate()}, {"M_PAR", 1}, {"M_INTEG", "N"}});
    const auto outcome = settle(request(r, "90.00"), db());
    EXPECT_FALSE(outcome.posted);
    EXPECT_EQ(stored(r, 1).paid, kPaid);
    EXPECT_EQ(countRows("VKDCAIXA"), 1);
    EXPECT_FALSE(column("S_SAQ12", 2024, 3, "237").has_value());
}

// A movement goes to "B:1234", or to that with the supplier appended when another supplier's entry
// holds it. With both taken by entries that are not its own, the settlement is refused.
TEST_F(Settlement, OnlyTheInstalmentsOwnMovementCountsAsBookedAndEachSupplierPostsItsOwn) {
    // "1234"/1 of three suppliers, paid on one day from one bank and account.
    const auto book = [&](const char* document, const char* supplier, const char* value) {
        // Entries differ only in document, supplier and value, so these are what must decide whose
        // movement each one is.
        vkd::schema::insertRow(db(), "VKDCAIXA",
                               {{"M_EMP", "001"}, {"M_DAT", kPaid}, {"M_BAN", "237"}, {"M_CON", "0302"},
                                {"M_DOC", document}, {"M_DES", "LANCAMENTO"}, {"M_VAL", money(value)},
                                {"M_FOR", supplier}, {"M_STA", "0"}, {"M_VKD", "1234"}, {"M_CHE", "      "},
                                {"M_DAT2", QDate()}, {"M_PAR", 1}, {"M_INTEG", "N"}});
    };
    // A-0001's settlement is in the book; so is an entry typed at the
    // address B-0001's would take with its supplier.
    book("B:1234", "A-0001", "100.00");
    book("B:1234/B-0001", "A-0001", "5.00");
    const DocumentRow a = instalment("1234", "100.00", "0", "0", "0", 1, "A-0001");
    const DocumentRow b = instalment("1234", "40.00", "0", "0", "0", 1, "A-0002");
    const DocumentRow c = instalment("1234", "7.00", "0", "0", "0", 1, "B-0001");

    // The entry at "B:1234" carries this supplier, so it counts as booked already.
    EXPECT_FALSE(settle(request(a, "100.00"), db()).posted);
    EXPECT_TRUE(settle(request(b, "40.00"), db()).posted);
    EXPECT_EQ(readText("SELECT M_DOC FROM VKDCAIXA WHERE M_FOR = 'A-0002'"), "B:1234/A-0002");
    EXPECT_EQ(countRows("VKDCAIXA", "M_FOR = 'A-0002' AND M_VAL = :V", {{"V", money("40.00")}}), 1);
    // Only the second settlement posted; the entries made by book() never reached the month row.
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("40.00"));

    // Taken after the first two settlements, so that only the refused third is measured.
    const auto before = written();
    QString refusal;
    try {
        settle(request(c, "7.00"), db());
    } catch (const vkd::payables::WriteRefused& e) {
        refusal = QString::fromStdString(e.what());
    }
    EXPECT_EQ(refusal, vkd::payables::texts::movimentoOcupado);
    EXPECT_EQ(written(), before);
    EXPECT_FALSE(stored(c, 1).paid.isValid());
    // Needed beside written(): the month row exists by now, and an amount added to it would leave
    // the counts equal.
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("40.00"));
}

// "B:" and the first 18 characters of the number fill the 20 of M_DOC, so the last two digits are
// lost there; M_VKD keeps the number whole.
TEST_F(Settlement, TheMovementNamesTheInstalmentAndCutsItsDocumentToTheColumn) {
    const QString document = "NF 12345678901234567";  // 20 characters
    // Instalment 3, so that M_PAR cannot pass by matching the helper's default of 1.
    const DocumentRow r = instalment(document, "45.00", "0", "0", "0", 3);
    settle(request(r, "45.00"), db());
    vkd::db::Query q(db());
    q.add("SELECT M_DOC, M_DES, M_VKD, M_PAR, M_FOR, M_CHE, M_STA, M_INTEG FROM VKDCAIXA");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("M_DOC").asString(), "B:NF 123456789012345");
    EXPECT_EQ(q.fieldByName("M_DES").asString(), "DOC NF 12345678901234567 Fornec: A-0001");
    EXPECT_EQ(q.fieldByName("M_VKD").asString(), document);
    EXPECT_EQ(q.fieldByName("M_PAR").asInt(), 3);
    EXPECT_EQ(q.fieldByName("M_FOR").asString(), "A-0001");
    EXPECT_EQ(q.fieldByName("M_STA").asString(), "0");
    EXPECT_EQ(q.fieldByName("M_INTEG").asString(), "N");
}

TEST_F(Settlement, TwoUsersSettlingTheSameInstalmentPostOnce) {
    // In full, the settled row's values stay as listed: only its payment
    // tells the second user that the first was there.
    const struct {
        const char* document;
        const char* paid;
        // Rows of the document afterwards: two when a part is paid and a remainder added, one when
        // it is paid in full.
        qint64 instalments;
    } cases[] = {{"NF 30", "100.00", 2}, {"NF 31", "250.00", 1}};
    // Runs across the cases, which share bank and day: 100.00 after the first and 350.00 after the
    // second.
    Money withdrawn;
    for (const auto& c : cases) {
        const DocumentRow r = instalment(c.document, "250.00");
        QStringList refusals;
        // Both threads append to the one list of refusals.
        std::mutex lock;
        // The expected refusal is caught inside the thread; anything else comes back as that
        // thread's text and fails below. Each thread settles on a connection of its own.
        const auto thrown = onThreads(2, [&](int, Connection& connection) {
            try {
                settle(request(r, c.paid), connection);
            } catch (const vkd::payables::WriteRefused& e) {
                std::lock_guard<std::mutex> g(lock);
                refusals << QString::fromStdString(e.what());
            }
        });
        for (const QString& t : thrown) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
        // Exactly one refusal, whichever user came second.
        EXPECT_EQ(refusals, QStringList{vkd::payables::texts::jaBaixadoPorOutro}) << c.document;
        EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = :D", {{"D", c.document}}), 1) << c.document;
        EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = :D", {{"D", c.document}}), c.instalments) << c.document;
        withdrawn += money(c.paid);
        EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), withdrawn) << c.document;
    }
    // The mark and the remainder of the first, the mark of the second.
    EXPECT_EQ(countRows("AUDITORI"), 3);
    // The two marks are the 'A' entries and the third is the remainder's; the refused users left
    // none.
    EXPECT_EQ(countRows("AUDITORI", "A_OPE = 'A'"), 2);
}

// The four compete for two things: the next free instalment number of the document and the single
// month row of the bank.
TEST_F(Settlement, UsersSettlingInstalmentsOfOneDocumentAtOnceGetRemaindersOfTheirOwn) {
    std::vector<DocumentRow> rows;
    for (int i = 1; i <= 4; ++i) rows.push_back(instalment("DUP 40", "100.00", "0", "0", "0", i));
    // Threads count from 0, so thread 0 settles instalment 1. They only read the shared rows.
    const auto thrown = onThreads(4, [&](int u, Connection& c) { settle(request(rows[size_t(u)], "60.00"), c); });
    for (const QString& t : thrown) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
    // Four open rows above 4, with 8 as the highest, are the numbers 5 to 8 used once each.
    EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = 'DUP 40' AND D_PAG IS NULL AND D_PAR > 4"), 4);
    EXPECT_EQ(readText("SELECT MAX(D_PAR) FROM VKDDOCUM WHERE D_DOC = 'DUP 40'"), "8");
    // Four times 60.00: no user's addition to the day overwrote another's.
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("240.00"));
}

}  // namespace
