// Cancelling a settling cheque after another user changed what it paid: an
// instalment reopened, deleted or given another bank, the change committed
// first or still open while the cancellation runs. The cheque's movements
// are found as the book records them: every one is taken back, the day
// column returns to what it was and a recalculation keeps it; only the
// instalments that still carry the cheque are reopened. Movements of other
// payments that carry the same number stay.

#include "ledger/PostingFixture.h"

#include "ledger/DayColumn.h"
#include "ledger/DocumentRows.h"
#include "support/AnotherUser.h"
#include "treasury/ChequeBook.h"
#include "treasury/Recalculation.h"

#include <functional>

using vkd::Money;
using vkd::db::Query;
using vkd::ledger::DocumentRow;
using vkd::test::PostingTest;
using namespace vkd::treasury;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QDate kMarch5(2024, 3, 5);

class ChequeCancel : public PostingTest {
protected:
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        parameters("001", "1", 0, QDate(2024, 3, 20));
        monthState("001", 2024, 3, "AB");
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "0301"}, {"C_DE", "FORNECEDORES"},
                                                  {"C_TIPO", "3"}, {"C_SIN_ANA", "A"}});
        registerNamedRegistries();
        document("NF1", 1, "100.00");
        document("NF1", 2, "50.00");
    }

    void document(const QString& doc, int par, const char* value, const QString& cheque = "      ",
                  const QString& bordereau = "N") const {
        DocumentRow r;
        r.company = "001";
        r.supplier = "000010";
        r.document = doc;
        r.instalment = par;
        r.type = "01";
        r.emitted = r.typed = QDate(2024, 3, 1);
        r.due = QDate(2024, 3, 10);
        r.value = money(value);
        r.account = "0301";
        r.bank = "001";
        r.cheque = cheque;
        r.bordereau = bordereau;
        r.description = "SERVICO PRESTADO";
        vkd::ledger::DocumentRows(db()).insert(r);
    }
    static Cheque cheque(const QString& number, const char* value) {
        Cheque c;
        c.company = "001";
        c.bank = "001";
        c.number = number;
        c.value = money(value);
        c.payee = "FORNECEDOR DEZ";
        c.issued = kMarch5;
        return c;
    }
    std::vector<ChequeInstalment> rows(std::initializer_list<int> pars, const QString& doc = "NF1") const {
        std::vector<ChequeInstalment> out;
        for (int p : pars) out.push_back(*ChequeBook(db()).instalment({"001", "000010", doc, p}));
        return out;
    }
    // D_STA, D_CHE, D_BAN and D_PAG of an instalment; "gone" when deleted.
    QString state(int par, const QString& doc = "NF1") const {
        Query q(db());
        q.setSql("SELECT D_STA, D_CHE, D_BAN, D_PAG FROM VKDDOCUM WHERE D_DOC = :D AND D_PAR = :P");
        q.bind("D", doc).bind("P", par);
        q.open();
        if (q.eof()) return QStringLiteral("gone");
        return QStringList{q.fieldByName("D_STA").asString(), q.fieldByName("D_CHE").asString().trimmed(),
                           q.fieldByName("D_BAN").asString().trimmed(),
                           q.fieldByName("D_PAG").asDate().toString("dd/MM")}
            .join('|');
    }
    Money saq05() const {
        return column(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, 5), 2024, 3).value_or(money("-999"));
    }
    // The day column, and the same after a recalculation from the movements.
    std::pair<Money, Money> saq05AndRecalculated() const {
        const Money before = saq05();
        EXPECT_TRUE(recalculateMonthRow(db(), {"001", "001", 2024, 3}));
        return {before, saq05()};
    }
    static std::function<void(vkd::db::Connection&)> sql(const char* statement) {
        return [statement](vkd::db::Connection& c) {
            Query q(c);
            q.setSql(QString::fromLatin1(statement));
            q.execute();
        };
    }
};

TEST_F(ChequeCancel, TakesBackEveryMovementWhateverAnotherUserDidToItsInstalments) {
    const struct {
        const char* what;
        std::function<void(vkd::db::Connection&)> otherUser;
        QString nf1_1;  // the state each instalment is left in
        QString nf1_2;
    } cases[] = {
        // The register's reopening: the payment date emptied, cheque and bank left.
        {"reopened", sql("UPDATE VKDDOCUM SET D_PAG = NULL, D_STA = '0' WHERE D_DOC = 'NF1' AND D_PAR = 1"),
         "0||001|", "0||001|"},
        {"deleted", sql("DELETE FROM VKDDOCUM WHERE D_DOC = 'NF1' AND D_PAR = 1"), "gone", "0||001|"},
        // Corrected by another path, or before the register kept a paid
        // instalment's bank.
        {"bank corrected", sql("UPDATE VKDDOCUM SET D_BAN = '002' WHERE D_DOC = 'NF1' AND D_PAR = 1"), "0||002|",
         "0||001|"},
        {"both changed",
         [](vkd::db::Connection& c) {
             sql("DELETE FROM VKDDOCUM WHERE D_DOC = 'NF1' AND D_PAR = 1")(c);
             sql("UPDATE VKDDOCUM SET D_PAG = NULL, D_STA = '0', D_BAN = '002' WHERE D_DOC = 'NF1' AND D_PAR = 2")(c);
         },
         "gone", "0||002|"},
    };
    int number = 100;
    for (const bool heldOpen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (heldOpen ? ", held open" : ", committed first"));
            Query clear(db());
            clear.setSql("DELETE FROM VKDDOCUM");
            clear.execute();
            document("NF1", 1, "100.00");
            document("NF1", 2, "50.00");
            ChequeBook book(db());
            const Cheque issued = cheque(QString::number(++number).rightJustified(6, '0'), "150.00");
            book.issue(issued, rows({1, 2}), true);
            ASSERT_EQ(countRows("VKDCAIXA"), 2);
            // The cheque form shows it; then the other user acts.
            const auto shown = book.load("001", "001", issued.number);
            ASSERT_TRUE(shown);
            if (heldOpen)
                vkd::test::whileAnotherUserCommits(database().settings(), c.otherUser,
                                                   [&] { book.cancel(*shown, false); });
            else {
                vkd::test::anotherUserCommits(database().settings(), c.otherUser);
                book.cancel(*shown, false);
            }

            EXPECT_TRUE(book.load("001", "001", issued.number)->isCancelled());
            EXPECT_EQ(countRows("VKDCAIXA"), 0);
            EXPECT_EQ(saq05AndRecalculated(), std::pair(Money(), Money()));
            EXPECT_EQ(state(1), c.nf1_1);
            EXPECT_EQ(state(2), c.nf1_2);
        }
    }
}

TEST_F(ChequeCancel, OtherPaymentsCarryingTheNumberStay) {
    // Cheque 000200 does not settle: it marks NF2/1, which the provisioned
    // documents then pay on its date and bank, their movement carrying the
    // instalment's cheque number.
    document("NF2", 1, "30.00");
    ChequeBook book(db());
    book.issue(cheque("000200", "30.00"), rows({1}, "NF2"), false);
    vkd::ledger::PostingService provisioned(vkd::ledger::PostingOptions::fullRule(), db());
    vkd::ledger::Movement p;
    p.company = "001";
    p.date = kMarch5;
    p.bank = "001";
    p.account = "0301";
    p.document = "NF2";
    p.description = "SERVICO PRESTADO";
    p.amount = money("30.00");
    p.supplier = "000010";
    p.instalment = 1;
    p.settledDocument = "NF2";
    p.cheque = "000200";
    p.family = vkd::ledger::ColumnFamily::SAQ;
    provisioned.Lanca_Movimento_Bancario(p);
    Query paid(db());
    paid.setSql("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'NF2'");
    paid.bind("D", kMarch5);
    paid.execute();
    // Bordereau 000123 of bank 001 paid NF3/1 on the same day.
    document("NF3", 1, "20.00", "000123", "S");
    vkd::ledger::Movement b = p;
    b.document = b.settledDocument = "NF3";
    b.description = "PAG DOC NF3 BORDERO: 000123";
    b.amount = money("20.00");
    b.cheque = "000123";
    provisioned.Lanca_Movimento_Bancario(b);
    paid.setSql("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'NF3'");
    paid.bind("D", kMarch5);
    paid.execute();
    // And cheque 000123, settling NF1/1 and NF1/2.
    book.issue(cheque("000123", "150.00"), rows({1, 2}), true);
    ASSERT_EQ(saq05(), money("200.00"));
    EXPECT_EQ(book.movementsOf(*book.load("001", "001", "000200")).size(), 0u);
    EXPECT_EQ(book.movementsOf(*book.load("001", "001", "000123")).size(), 2u);

    book.cancel(*book.load("001", "001", "000200"), false);
    book.cancel(*book.load("001", "001", "000123"), false);
    EXPECT_EQ(saq05AndRecalculated(), std::pair(money("50.00"), money("50.00")));
    EXPECT_EQ(countRows("VKDCAIXA"), 2);
    EXPECT_EQ(state(1, "NF2"), "1|000200|001|05/03");  // paid by the provisioned documents
    EXPECT_EQ(state(1, "NF3"), "1|000123|001|05/03");  // paid by the bordereau
    EXPECT_EQ(state(1), "0||001|");
    EXPECT_EQ(state(2), "0||001|");
}

}  // namespace
