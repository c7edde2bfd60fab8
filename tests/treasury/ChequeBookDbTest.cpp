// The cheque book: issuing with settlement marks and pays the instalments,
// writes one movement each and withdraws what was written; cancelling
// restores everything from what the issue stored; instalments paid, on
// another cheque or in a bordereau are refused with nothing written.

#include "ledger/PostingFixture.h"

#include "ledger/DayColumn.h"
#include "ledger/DocumentRows.h"
#include "ledger/PostingRefused.h"
#include "treasury/ChequeBook.h"
#include "treasury/ChequeTexts.h"

using vkd::Money;
using vkd::db::Query;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::PostingRefused;
using vkd::test::PostingTest;
using namespace vkd::treasury;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QDate kMarch5(2024, 3, 5);

class ChequeBookTest : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        parameters("001", "1", 0, QDate(2024, 3, 20));
        monthState("001", 2024, 3, "AB");
        document("NF1", 1, "110.00", "10.00");  // net 100.00
        document("NF1", 2, "50.00", "0");       // net 50.00
    }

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
    std::vector<ChequeInstalment> rows(std::initializer_list<int> pars, const QString& doc = "NF1") const {
        std::vector<ChequeInstalment> out;
        for (int p : pars) out.push_back(*ChequeBook(db()).instalment({"001", "000010", doc, p}));
        return out;
    }
    struct State {
        QString sta, che, ban;
        QDate pag;
        bool operator==(const State&) const = default;
    };
    State state(int par, const QString& doc = "NF1") const {
        Query q(db());
        q.setSql("SELECT D_STA, D_CHE, D_BAN, D_PAG FROM VKDDOCUM WHERE D_DOC = :D AND D_PAR = :P");
        q.bind("D", doc).bind("P", par);
        q.open();
        return {q.fieldByName("D_STA").asString(), q.fieldByName("D_CHE").asString().trimmed(),
                q.fieldByName("D_BAN").asString().trimmed(), q.fieldByName("D_PAG").asDate()};
    }
    int count(const char* table) const {
        Query q(db());
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QString::fromLatin1(table)));
        q.open();
        return q.fieldByName("N").asInt();
    }
    Money saq() const {
        return column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3).value_or(money("-999"));
    }
};

TEST_F(ChequeBookTest, IssueWithSettlementPaysWritesMovementsAndCancelRestoresFromTheStoredRows) {
    ChequeBook book(db());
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
    EXPECT_EQ(m.fieldByName("M_DES").asString(), "DOC NF1 CH: 000123");
    EXPECT_EQ(m.fieldByName("M_VAL").asMoney(), money("100.00"));
    EXPECT_EQ(nextChequeNumber(stored->number), "000124");

    // The grid may have lost rows since; the cancellation reads the table.
    book.cancel(*stored, false);
    EXPECT_TRUE(book.load("001", "001", "000123")->isCancelled());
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
    vkd::ledger::PostingService(vkd::ledger::PostingOptions::cheque(), db()).insertMovementRow(existing);

    ChequeBook book(db());
    book.issue(cheque(), rows({1, 2}), true);
    EXPECT_EQ(saq(), money("100.00"));
    book.cancel(*book.load("001", "001", "000123"), true);
    EXPECT_FALSE(book.load("001", "001", "000123"));
    EXPECT_EQ(saq(), money("0"));
    EXPECT_EQ(count("VKDCAIXA"), 1);  // the movement the cheque did not write stays
}

TEST_F(ChequeBookTest, WithoutSettlementTheInstalmentsAreOnlyMarked) {
    ChequeBook book(db());
    book.issue(cheque(), rows({1}), false);
    EXPECT_EQ(state(1), (State{"0", "000123", "001", QDate()}));
    EXPECT_EQ(count("VKDCAIXA"), 0);
    EXPECT_FALSE(column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3));
}

TEST_F(ChequeBookTest, InstalmentsPaidOnAnotherChequeOrInABordereauAreRefusedAndNothingIsWritten) {
    document("NF2", 1, "10.00", "0", "000077");
    document("NF3", 1, "10.00", "0", "000500", "S");
    ChequeBook book(db());
    EXPECT_EQ(ChequeBook::refusalOf(book.instalment({"001", "000010", "NF2", 1})), Refusal::OtherCheque);
    EXPECT_EQ(ChequeBook::refusalOf(book.instalment({"001", "000010", "NF3", 1})), Refusal::Bordereau);
    EXPECT_EQ(ChequeBook::refusalOf(book.instalment({"001", "000010", "NF9", 1})), Refusal::NotFound);

    const struct {
        QString doc;
        QString text;
    } cases[] = {{"NF2", texts::documentoNoutroCheque("000077")}, {"NF3", texts::documentoEmBordero}};
    for (const auto& c : cases) {
        auto list = rows({1});
        list.push_back(rows({1}, c.doc).front());
        try {
            book.issue(cheque(), list, true);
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

TEST_F(ChequeBookTest, CancellingAChequeOfAClosedMonthIsRefused) {
    ChequeBook book(db());
    book.issue(cheque(), rows({1}), true);
    Query q(db());
    q.setSql("UPDATE VKDCOMPE SET C_SIT = 'FE'");
    q.execute();
    EXPECT_THROW(book.cancel(*book.load("001", "001", "000123"), false), PostingRefused);
    EXPECT_EQ(state(1).sta, "1");
    EXPECT_FALSE(book.load("001", "001", "000123")->isCancelled());
}

}  // namespace
