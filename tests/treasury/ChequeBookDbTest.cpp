// The cheque book: issuing with settlement marks and pays the instalments,
// writes one movement each and withdraws what was written (a cheque without
// instalments its value); cancelling takes back what the cheque wrote and
// reopens only what it paid; instalments paid, on another live cheque or in
// a bordereau are refused with nothing written, those of a cancelled cheque
// are not.

#include "ledger/PostingFixture.h"

#include "ledger/DayColumn.h"
#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeTexts.h"
#include "treasury/Recalculation.h"
#include "payables/Settlement.h"

#include <functional>
#include <tuple>

using vkd::Money;
using vkd::db::Query;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::PostingRefused;
using vkd::test::PostingTest;
using namespace vkd::treasury;

// GoogleTest finds PrintTo through the argument's own namespace, and QString lives in the global
// one, so this overload must stay outside the anonymous namespace.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Issue date of the cheques here, hence the day whose SAQ column saq() reads.
const QDate kMarch5(2024, 3, 5);

// Gives each test an open March 2024 and two unpaid instalments of NF1, with helpers that read
// back documents, movements and the day's withdrawals straight from the tables.
class ChequeBookTest : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "1", 0, QDate(2024, 3, 20));
        // "AB" lets the postings through; the closed-month test changes it to "FE" to have the
        // cancellation refused.
        monthState("001", 2024, 3, "AB");
        document("NF1", 1, "110.00", "10.00");  // net 100.00
        document("NF1", 2, "50.00", "0");       // net 50.00
    }

    // Inserts an unpaid instalment of supplier 000010. What a cheque pays is value less discount,
    // so 110.00 with 10.00 off counts as 100.00. Six blanks stand for "on no cheque".
    void document(const QString& doc, int par, const char* value, const char* discount, const QString& cheque = "      ",
                  const QString& bordereau = "N") const {
        DocumentRow r;
        r.company = "001";
        r.supplier = "000010";
        r.document = doc;
        r.instalment = par;
        r.type = "01";
        r.emitted = QDate(2024, 3, 1);
        r.typed = QDate(2024, 3, 1);
        r.due = QDate(2024, 3, 10);
        r.value = money(value);
        r.discounts = money(discount);
        r.account = "0101";
        r.cheque = cheque;
        r.bordereau = bordereau;
        vkd::ledger::DocumentRows(db()).insert(r);
    }

    // The default 150.00 is the net sum of NF1/1 and NF1/2, 100.00 + 50.00. Tests change number or
    // value on their own copy.
    static Cheque cheque(const char* value = "150.00") {
        Cheque c;
        c.company = "001";
        c.bank = "001";
        c.number = "000123";
        c.value = money(value);
        c.payee = "FORNECEDOR DEZ";
        c.issued = kMarch5;
        c.description = "PAGAMENTO";
        return c;
    }
    // Takes the instalments as they stand at the call, as the grid does; later changes in the
    // table don't reach the result. Each instalment must exist, since the optional is dereferenced
    // unchecked.
    std::vector<ChequeInstalment> rows(std::initializer_list<int> pars, const QString& doc = "NF1") const {
        std::vector<ChequeInstalment> out;
        for (int p : pars) out.push_back(*ChequeBook(db()).instalment({"001", "000010", doc, p}));
        return out;
    }
    // The four document columns a cheque touches, compared as a whole; an invalid date means no
    // payment date.
    struct State {
        QString sta, che, ban;
        QDate pag;
        bool operator==(const State&) const = default;
    };
    // Looks up by document and instalment only, without the supplier, so it suits numbers that one
    // supplier holds or rows expected to be alike.
    State state(int par, const QString& doc = "NF1") const {
        Query q(db());
        q.setSql("SELECT D_STA, D_CHE, D_BAN, D_PAG FROM VKDDOCUM WHERE D_DOC = :D AND D_PAR = :P");
        q.bind("D", doc).bind("P", par);
        q.open();
        return {q.fieldByName("D_STA").asString(), q.fieldByName("D_CHE").asString().trimmed(),
                q.fieldByName("D_BAN").asString().trimmed(), q.fieldByName("D_PAG").asDate()};
    }
    // Counts the whole table, whatever the company. The name is pasted into the SQL because a
    // table name can't be a bound parameter.
    int count(const char* table) const {
        Query q(db());
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QString::fromLatin1(table)));
        q.open();
        return q.fieldByName("N").asInt();
    }
    // -999 stands for "no figure stored", so a test expecting zero fails when the month has no
    // value at all. Tests that want it absent call column() themselves.
    Money saq() const {
        return column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3).value_or(money("-999"));
    }
};

TEST_F(ChequeBookTest, IssueWithSettlementPaysWritesMovementsAndCancelRestoresFromTheStoredRows) {
    ChequeBook book(db());
    // The last argument asks for settlement: instalments are paid on the issue date instead of
    // only being marked.
    book.issue(cheque(), rows({1, 2}), true);

    const auto stored = book.load("001", "001", "000123");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value, money("150.00"));
    EXPECT_EQ(stored->cancelled, "N");
    EXPECT_EQ(state(1), (State{"1", "000123", "001", kMarch5}));
    EXPECT_EQ(state(2), (State{"1", "000123", "001", kMarch5}));
    EXPECT_EQ(count("VKDCAIXA"), 2);
    EXPECT_EQ(saq(), money("150.00"));
    Query m(db());
    m.setSql("SELECT M_DES, M_VAL, M_CHE, M_VKD FROM VKDCAIXA WHERE M_PAR = 1");
    m.open();
    // The movement's text is made from document and cheque number, not from the cheque's own
    // description.
    EXPECT_EQ(m.fieldByName("M_DES").asString(), "DOC NF1 CH: 000123");
    // The net value, 110.00 - 10.00, is what leaves the bank.
    EXPECT_EQ(m.fieldByName("M_VAL").asMoney(), money("100.00"));
    // The successor keeps the leading zeros and the width of six.
    EXPECT_EQ(nextChequeNumber(stored->number), "000124");

    // The grid may have lost rows since; the cancellation reads the table.
    book.cancel(*stored, false);
    EXPECT_TRUE(book.load("001", "001", "000123")->isCancelled());
    // Status, cheque number and payment date are taken back, but the bank stays on the document.
    for (int p : {1, 2}) EXPECT_EQ(state(p), (State{"0", "", "001", QDate()}));
    EXPECT_EQ(count("VKDCAIXA"), 0);
    EXPECT_EQ(saq(), money("0"));

    // Cancelled once: a second cancellation changes nothing.
    EXPECT_THROW(book.cancel(*stored, false), PostingRefused);
    EXPECT_EQ(saq(), money("0"));
}

TEST_F(ChequeBookTest, WithdrawalIsWhatTheMovementsWroteAndADeletingCancelRemovesTheRow) {
    // A movement of instalment 2 already on the day: it is not written again
    // and its value is not withdrawn twice.
    vkd::ledger::Movement existing;
    existing.company = "001";
    existing.date = kMarch5;
    existing.bank = "001";
    existing.account = "0101";
    existing.document = "NF1";
    existing.instalment = 2;
    existing.description = "OUTRO";
    existing.amount = money("50.00");
    existing.supplier = "000010";
    // Writes the movement row alone; the day's withdrawals don't move, as the 100.00 expected
    // after the issue shows.
    vkd::ledger::PostingService(vkd::ledger::PostingOptions::cheque(), db()).insertMovementRow(existing);

    ChequeBook book(db());
    book.issue(cheque(), rows({1, 2}), true);
    // The cheque is for 150.00, but only instalment 1 got a new movement, so only its 100.00 is
    // withdrawn.
    EXPECT_EQ(saq(), money("100.00"));
    // With true the register row itself goes, so loading it afterwards finds nothing.
    book.cancel(*book.load("001", "001", "000123"), true);
    EXPECT_FALSE(book.load("001", "001", "000123"));
    // The cancellation gives back the 100.00 it withdrew, not the cheque's face value, which would
    // end at -50.00.
    EXPECT_EQ(saq(), money("0"));
    EXPECT_EQ(count("VKDCAIXA"), 1);  // the movement the cheque did not write stays
}

TEST_F(ChequeBookTest, WithoutSettlementTheInstalmentsAreOnlyMarked) {
    ChequeBook book(db());
    book.issue(cheque(), rows({1}), false);
    // Cheque number and bank are marked on the document, while status and payment date stay those
    // of an open one.
    EXPECT_EQ(state(1), (State{"0", "000123", "001", QDate()}));
    EXPECT_EQ(count("VKDCAIXA"), 0);
    // Not even a zero may be stored for the day, which is why saq() isn't used here.
    EXPECT_FALSE(column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3));
}

TEST_F(ChequeBookTest, InstalmentsPaidOnAnotherChequeOrInABordereauAreRefusedAndNothingIsWritten) {
    document("NF2", 1, "10.00", "0");
    // Carries a cheque number as well as the bordereau mark; the reason expected below is the
    // bordereau.
    document("NF3", 1, "10.00", "0", "000500", "S");
    ChequeBook book(db());
    Cheque live = cheque("10.00");
    live.number = "000077";
    book.issue(live, rows({1}, "NF2"), false);
    // Asks on behalf of cheque 000123 of bank 001. A document that doesn't exist arrives as an
    // empty optional and yields NotFound.
    const auto refusal = [&book](const QString& doc) {
        return book.refusalFor(book.instalment({"001", "000010", doc, 1}), "001", "000123");
    };
    EXPECT_EQ(refusal("NF2"), Refusal::OtherCheque);
    EXPECT_EQ(refusal("NF3"), Refusal::Bordereau);
    EXPECT_EQ(refusal("NF9"), Refusal::NotFound);

    const struct {
        QString doc;
        QString text;
    } cases[] = {{"NF2", texts::documentoNoutroCheque("000077")}, {"NF3", texts::documentoEmBordero}};
    for (const auto& c : cases) {
        // The good instalment goes first, so a refusal at the second would show up any mark or
        // payment already left on NF1/1.
        auto list = rows({1});
        list.push_back(rows({1}, c.doc).front());
        try {
            book.issue(cheque(), list, true);
            // Reached only when the issue did not throw; without it a missing refusal would pass
            // unnoticed.
            ADD_FAILURE() << c.doc.toStdString();
        } catch (const PostingRefused& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        EXPECT_FALSE(book.load("001", "001", "000123"));
        EXPECT_EQ(state(1), (State{"0", "", "", QDate()}));
        EXPECT_EQ(count("VKDCAIXA"), 0);
    }

    // Paid meanwhile by someone else.
    auto list = rows({1});
    Query q(db());
    q.setSql("UPDATE VKDDOCUM SET D_STA = '1' WHERE D_DOC = 'NF1' AND D_PAR = 1");
    q.execute();
    try {
        book.issue(cheque(), list, true);
        ADD_FAILURE();
    } catch (const PostingRefused& e) {
        EXPECT_EQ(e.text(), texts::documentoJaPago);
    }
    EXPECT_FALSE(book.load("001", "001", "000123"));
}

// The grid took NF1/1 and NF1/2; another clerk then had a bill replace
// NF1/1, or advances raised to cover NF1/2: the issue refuses the whole
// cheque inside its transaction, with or without settlement.
TEST_F(ChequeBookTest, AnInstalmentABillReplacedOrAdvancesCoveredSinceItWasTakenRefusesTheIssue) {
    // Changes instalment 1, while the other case changes instalment 2, so the stale one is once
    // first and once last in the list.
    const auto replace = [this] {
        vkd::ledger::DocumentRows documents(db());
        documents.markSubstituted(*documents.load({"001", "000010", "NF1", 1}), "BOL 77");
    };
    const auto cover = [this] {
        Query q(db());
        // For NF1/2 this is 50.00 - 0 = 50.00, which leaves nothing for the cheque to pay.
        q.setSql("UPDATE VKDDOCUM SET D_MUL = D_VAL - D_DSC WHERE D_DOC = 'NF1' AND D_PAR = 2");
        q.execute();
    };
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString refusal;
    } cases[] = {{"replaced", replace, vkd::ledger::texts::documentoSubstituido("BOL 77")},
                 {"covered by advances", cover, vkd::ledger::texts::indiqueValor}};
    for (const auto& c : cases) {
        for (const bool settles : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (settles ? " settling" : ""));
            // Undoes the previous pass before the instalments are taken. Otherwise NF1/1 would
            // still be replaced in the second case and give the wrong refusal.
            Query reset(db());
            reset.setSql("UPDATE VKDDOCUM SET D_SUB = '          ', D_MUL = 0 WHERE D_DOC = 'NF1'");
            reset.execute();
            const std::vector<ChequeInstalment> taken = rows({1, 2});
            // Must come after the instalments were taken and before the issue, the gap this test
            // is about.
            c.meanwhile();
            try {
                ChequeBook(db()).issue(cheque(), taken, settles);
                ADD_FAILURE() << "issued";
            } catch (const PostingRefused& e) {
                EXPECT_EQ(e.text(), c.refusal);
            }
            // One bad instalment stops the whole cheque: no register row, no movement, and the
            // sound instalment stays unmarked.
            EXPECT_EQ(count("VKDCHEQU"), 0);
            EXPECT_EQ(count("VKDCAIXA"), 0);
            for (int p : {1, 2}) EXPECT_EQ(state(p), (State{"0", "", "", QDate()}));
        }
    }
}

TEST_F(ChequeBookTest, CancellingAChequeOfAClosedMonthIsRefused) {
    ChequeBook book(db());
    book.issue(cheque(), rows({1}), true);
    Query q(db());
    // Closed only after the issue, so that it is the cancellation that meets the closed month.
    q.setSql("UPDATE VKDCOMPE SET C_SIT = 'FE'");
    q.execute();
    EXPECT_THROW(book.cancel(*book.load("001", "001", "000123"), false), PostingRefused);
    // The refusal leaves both sides alone: the instalment remains paid and the cheque live.
    EXPECT_EQ(state(1).sta, "1");
    EXPECT_FALSE(book.load("001", "001", "000123")->isCancelled());
}

TEST_F(ChequeBookTest, ACancelledChequeReopensOnlyWhatItsOwnPaymentPaid) {
    // Cheques that do not settle: 000123 over NF 77/1, which "Baixa de
    // Documentos" then settles in full on 12/03.
    document("NF 77", 1, "100.00", "0");
    ChequeBook book(db());
    Cheque c = cheque("100.00");
    // Marks the document without paying it, so the payment on 12/03 belongs to the settlement and
    // not to this cheque.
    book.issue(c, rows({1}, "NF 77"), false);
    vkd::payables::SettlementRequest s;
    s.listed = *vkd::ledger::DocumentRows(db()).load({"001", "000010", "NF 77", 1});
    s.date = QDate(2024, 3, 12);
    s.amount = money("100.00");
    s.account = "0301";
    s.bank = "001";
    s.auditUser = "GERENTE   ";
    ASSERT_TRUE(vkd::payables::settle(s, db()).posted);
    const Money saq12 = column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 12), 2024, 3).value_or(Money());
    ASSERT_EQ(saq12, money("100.00"));

    // The cheque wrote no movement, so there is nothing of its own to take back; the document
    // keeps its status, payment date and even the cheque number.
    book.cancel(*book.load("001", "001", "000123"), false);
    EXPECT_TRUE(book.load("001", "001", "000123")->isCancelled());
    EXPECT_EQ(state(1, "NF 77"), (State{"1", "000123", "001", QDate(2024, 3, 12)}));
    EXPECT_EQ(count("VKDCAIXA"), 1);
    EXPECT_EQ(column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 12), 2024, 3), saq12);
    // Paid once: a second settlement is refused.
    s.listed = *vkd::ledger::DocumentRows(db()).load({"001", "000010", "NF 77", 1});
    EXPECT_ANY_THROW(vkd::payables::settle(s, db()));
    EXPECT_EQ(count("VKDCAIXA"), 1);

    // A settling cheque whose instalment the book already paid elsewhere
    // (a movement of that very instalment on the day): cancelling it leaves
    // that payment too.
    vkd::ledger::Movement elsewhere;
    elsewhere.company = "001";
    elsewhere.date = kMarch5;
    elsewhere.bank = "001";
    elsewhere.account = "0101";
    elsewhere.document = "NF1";
    elsewhere.instalment = 2;
    elsewhere.description = "PAGO NO CAIXA";
    elsewhere.amount = money("50.00");
    elsewhere.supplier = "000010";
    vkd::ledger::PostingService(vkd::ledger::PostingOptions::cheque(), db()).insertMovementRow(elsewhere);
    c.number = "000124";
    c.value = money("150.00");
    // Both instalments end up paid on 000124, but only instalment 1 gets a movement from it; the
    // one for instalment 2 was already there.
    book.issue(c, rows({1, 2}), true);
    book.cancel(*book.load("001", "001", "000124"), false);
    // Instalment 1 was paid by the cheque's own movement and reopens; instalment 2 rests on the
    // earlier movement and stays paid.
    EXPECT_EQ(state(1), (State{"0", "", "001", QDate()}));
    EXPECT_EQ(state(2), (State{"1", "000124", "001", kMarch5}));
    // What remains is the settlement of NF 77 and the movement entered by hand.
    EXPECT_EQ(count("VKDCAIXA"), 2);
    // The day went up by 100.00 and down by the same; the 50.00 paid elsewhere never passed
    // through it.
    EXPECT_EQ(saq(), money("0"));
}

TEST_F(ChequeBookTest, ACancelledChequesNumberNoLongerHoldsItsInstalments) {
    ChequeBook book(db());
    Cheque first = cheque("100.00");
    first.number = "000100";
    book.issue(first, rows({1}), false);
    book.cancel(*book.load("001", "001", "000100"), false);
    ASSERT_EQ(state(1).che, "000100");  // a cheque that does not settle leaves its mark
    // Given in the register the number of the cheque about to be issued.
    document("NF2", 1, "30.00", "0", "000200");
    vkd::db::Query bank(db());
    // With the bank filled in, the mark names cheque 000200 of bank 001, exactly the one issued
    // further down.
    bank.setSql("UPDATE VKDDOCUM SET D_BAN = '001' WHERE D_DOC = 'NF2'");
    bank.execute();
    // On a live cheque, and paid.
    Cheque live = cheque("50.00");
    live.number = "000077";
    book.issue(live, rows({2}), false);
    document("NF3", 1, "10.00", "0");
    Query paid(db());
    paid.setSql("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'NF3'");
    paid.bind("D", QDate(2024, 3, 4));
    paid.execute();

    // NF1/1 bears the cancelled 000100 and NF2 a number no issued cheque has, so neither is held,
    // whichever number asks. NF1/2 is on the live 000077, and NF3 is paid without any cheque.
    const struct {
        const char* doc;
        int par;
        const char* number;
        Refusal refusal;
    } cases[] = {{"NF1", 1, "000101", Refusal::None},        {"NF2", 1, "000200", Refusal::None},
                 {"NF2", 1, "000201", Refusal::None},        {"NF1", 2, "000101", Refusal::OtherCheque},
                 {"NF3", 1, "000101", Refusal::Paid}};
    for (const auto& c : cases)
        EXPECT_EQ(book.refusalFor(book.instalment({"001", "000010", c.doc, c.par}), "001", c.number), c.refusal)
            << c.doc << " " << c.par << " " << c.number;

    // Taken by the later cheques, paid by the one that settles.
    Cheque next = cheque("100.00");
    next.number = "000101";
    // The new number replaces the cancelled cheque's mark, and settlement pays the instalment as
    // if it had never been on one.
    book.issue(next, rows({1}), true);
    EXPECT_EQ(state(1), (State{"1", "000101", "001", kMarch5}));
    Cheque own = cheque("30.00");
    own.number = "000200";
    book.issue(own, rows({1}, "NF2"), false);
    EXPECT_EQ(state(1, "NF2"), (State{"0", "000200", "001", QDate()}));
    // Still refused, with nothing written: the live cheque's and the paid one.
    for (const auto& [doc, par, text] : {std::tuple{"NF1", 2, texts::documentoNoutroCheque("000077")},
                                          std::tuple{"NF3", 1, texts::documentoJaPago}}) {
        // The same number serves both refusals, as a refused issue leaves no row behind to clash
        // with.
        Cheque later = cheque("10.00");
        later.number = "000300";
        try {
            book.issue(later, rows({par}, doc), true);
            ADD_FAILURE() << doc;
        } catch (const PostingRefused& e) {
            EXPECT_EQ(e.text(), text);
        }
        EXPECT_FALSE(book.load("001", "001", "000300"));
    }
    // The refused attempt must not have moved the live cheque's mark.
    EXPECT_EQ(state(2), (State{"0", "000077", "001", QDate()}));
}

TEST_F(ChequeBookTest, ASettlingChequeWithoutInstalmentsWithdrawsItsValueAndTheRecalculationKeepsIt) {
    // Whether or not the chart lists the cheques' pseudo-account.
    for (const bool charted : {false, true}) {
        SCOPED_TRACE(charted);
        if (charted)
            vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "999C"},
                                                      {"C_DE", "CHEQUE SEM DOCUMENTO"}, {"C_TIPO", "3"}});
        ChequeBook book(db());
        Cheque c = cheque("1000.00");
        // A new number for each pass, because the first cheque is cancelled without deletion and
        // its row remains.
        c.number = charted ? "000301" : "000300";
        // No instalments, yet settling: the cheque's own value becomes the withdrawal, through a
        // single movement.
        book.issue(c, {}, true);
        EXPECT_EQ(saq(), money("1000.00"));
        Query m(db());
        // No filter is needed: the previous pass's cancellation removed its movement, so this is
        // the only row.
        m.setSql("SELECT M_CON, M_DOC, M_VAL, M_CHE, M_PAR FROM VKDCAIXA");
        m.open();
        ASSERT_FALSE(m.eof());
        EXPECT_EQ(m.fieldByName("M_CON").asString(), "999C");
        // With no document to name, the cheque number takes its place and the instalment is 0.
        EXPECT_EQ(m.fieldByName("M_DOC").asString(), c.number);
        EXPECT_EQ(m.fieldByName("M_VAL").asMoney(), money("1000.00"));
        EXPECT_EQ(m.fieldByName("M_CHE").asString(), c.number);
        EXPECT_EQ(m.fieldByName("M_PAR").asInt(), 0);

        const vkd::ledger::MonthKey key{"001", "001", 2024, 3};
        // Recalculating must arrive at the figure the issue left, 1000.00, and after the
        // cancellation at 0.
        ASSERT_TRUE(recalculateMonthRow(db(), key));
        EXPECT_EQ(saq(), money("1000.00"));

        book.cancel(*book.load("001", "001", c.number), false);
        EXPECT_EQ(saq(), money("0"));
        EXPECT_EQ(count("VKDCAIXA"), 0);
        ASSERT_TRUE(recalculateMonthRow(db(), key));
        EXPECT_EQ(saq(), money("0"));
    }
}

TEST_F(ChequeBookTest, AnInstalmentWhoseMovementAddressHoldsAnotherSuppliersIsRefused) {
    // The same document and instalment under a second supplier, same account.
    DocumentRow other;
    other.company = "001";
    // Only the supplier differs from the fixture's NF1/1: document, instalment, account and
    // company are equal, so on one day and bank both payments would need the same movement
    // address.
    other.supplier = "000020";
    other.document = "NF1";
    other.instalment = 1;
    other.type = "01";
    other.emitted = other.typed = QDate(2024, 3, 1);
    other.due = QDate(2024, 3, 10);
    other.value = money("40.00");
    other.account = "0101";
    vkd::ledger::DocumentRows(db()).insert(other);
    ChequeBook book(db());
    auto list = rows({1});
    // Fetched directly, since rows() is tied to supplier 000010.
    list.push_back(*book.instalment({"001", "000020", "NF1", 1}));
    try {
        // The value, 100.00 + 40.00, matches the list, so the amount gives no reason to refuse. No
        // movement exists beforehand either: the two instalments collide with each other inside
        // this cheque.
        book.issue(cheque("140.00"), list, true);
        ADD_FAILURE();
    } catch (const PostingRefused& e) {
        // A movement of the same supplier at that address is accepted as already written, as in
        // the withdrawal test; another supplier's stops the issue.
        EXPECT_EQ(e.text(), texts::lancamentoDeOutroFornecedor("NF1", 1));
    }
    EXPECT_FALSE(book.load("001", "001", "000123"));
    EXPECT_EQ(state(1).sta, "0");
    EXPECT_EQ(count("VKDCAIXA"), 0);
    // The first instalment's withdrawal must not survive the refusal, so the day has no figure at
    // all.
    EXPECT_FALSE(column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3));
}

}  // namespace
