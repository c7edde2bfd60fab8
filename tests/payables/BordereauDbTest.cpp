// The bordereau's writes: attaching and detaching, and settling a whole
// bordereau with the rows it skips, the banks it posts into and users
// settling it at once.

#include "ledger/PostingFixture.h"

#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "payables/Bordereau.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <functional>

using vkd::Money;
using vkd::db::Connection;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
using vkd::test::PostingTest;
namespace bp = vkd::payables;
namespace texts = vkd::payables::texts;

namespace {

// Six digits with leading zeros, the form in which the tests read the number back from M_CHE and
// from the movement text "PAG DOC NF 10 BORDERO: 000123".
const QString kNumber = QStringLiteral("000123");

// Rows are written straight to VKDDOCUM, put on a bordereau by the real attach call and settled
// through settleAsShown; the checks then read the tables back. States that the attach call would
// refuse are forced with exec, so such rows say nothing about attaching.
class Bordereau : public PostingTest {
protected:
    // A skip in the base SetUp returns from that function alone, hence the second check before any
    // table is touched. March and April 2024 get state "AB" and May "FE"; the settling tests count
    // on a posting dated in May being refused and one in March or April going through.
    void SetUp() override {
        PostingTest::SetUp();
        if (IsSkipped()) return;
        registerNamedRegistries();
        parameters("001", "0", 5, QDate(2024, 3, 1));
        monthState("001", 2024, 3, "AB");
        monthState("001", 2024, 4, "AB");
        monthState("001", 2024, 5, "FE");
    }

    // Inserts an open instalment and returns the row as it was inserted. Later writes do not reach
    // this copy, so tests use it for its key and read the present state with stored().
    DocumentRow instalment(const QString& document, const char* value, const QDate& due, const QString& bank = "237",
                           const char* advances = "0", const QString& supplier = "A-0001") {
        DocumentRow r;
        r.company = "001";
        r.supplier = supplier;
        r.document = document;
        r.type = "01";
        r.emitted = QDate(2024, 2, 20);
        r.typed = QDate(2024, 2, 21);
        r.due = due;
        r.value = money(value);
        r.advances = money(advances);
        r.account = "0301";
        r.bank = bank;
        r.instalment = 1;
        r.index = "00";
        r.user = "GERENTE";
        DocumentRows(db()).insert(r);
        return r;
    }
    // The bank goes both into the row and into the attach call, so the two agree. The returned
    // copy dates from before the attach and does not show the bordereau number.
    DocumentRow attached(const QString& document, const char* value, const QDate& due, const QString& bank = "237") {
        const DocumentRow r = instalment(document, value, due, bank);
        bp::attachToBordereau(r.key(), kNumber, bank, db());
        return r;
    }
    // The bordereau settled as its grid shows it when loaded now.
    static bp::BordereauSettlement settleAsShown(const QString& number, const QDate& date, Connection& c) {
        // The rows are read immediately before they are passed on, over the same connection, so
        // shown and stored values can differ only if another user writes in between. An invalid
        // date settles each row on its own due date.
        return bp::settleBordereau("001", number, bp::bordereauRows("001", number, c), date, "GERENTE   ", c);
    }
    // A row that no longer exists comes back as a default DocumentRow and not as an error, so a
    // check that its paid date is unset does not by itself prove the row is there.
    DocumentRow stored(const DocumentRow& r) const { return DocumentRows(db()).load(r.key()).value_or(DocumentRow{}); }

    // An empty result means the write went through. Only WriteRefused is turned into text; any
    // other exception leaves the helper and fails the test.
    static QString refusalOf(const std::function<void()>& write) {
        try {
            write();
        } catch (const bp::WriteRefused& e) {
            return QString::fromStdString(e.what());
        }
        return {};
    }
    // Adds up the bank's movements of all dates. It can be compared with a single day's balance
    // column only when the test posts that bank's movements on one day.
    Money movements(const QString& bank) const {
        vkd::db::Query q(db());
        q.add("SELECT M_VAL FROM VKDCAIXA WHERE M_BAN = :B");
        q.bind("B", bank);
        Money sum;
        for (q.open(); !q.eof(); q.next()) sum += q.fieldByName("M_VAL").asMoney();
        return sum;
    }
};

TEST_F(Bordereau, AttachAndDetachRefuseWhatTheyMayNotChange) {
    const DocumentRow open = instalment("NF 1", "100.00", QDate(2024, 3, 10));
    DocumentRow paid = instalment("NF 2", "100.00", QDate(2024, 3, 10));
    // Only the key of `paid` is passed to the attach, so the refusal has to come from the stored
    // row and not from the copy in memory, which still looks open.
    exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'NF 2'", {{"D", QDate(2024, 3, 9)}});
    // Value 100.00 less advances 100.00 leaves 0.00 to pay, and an attach needs a positive net
    // value.
    const DocumentRow nothingDue = instalment("NF 3", "100.00", QDate(2024, 3, 10), "237", "100.00");
    const DocumentRow otherBank = instalment("NF 4", "100.00", QDate(2024, 3, 10), "341");

    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(paid.key(), kNumber, "237", db()); }), texts::documentoJaPago);
    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(nothingDue.key(), kNumber, "237", db()); }),
              texts::liquidoNaoPositivoBordero);
    // This first success ties number 000123 to bank 237; the refusals for NF 4 on 341 and for a
    // second attach of NF 1 depend on it.
    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(open.key(), kNumber, "237", db()); }), QString());
    // The number is one bordereau: on its bank only.
    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(otherBank.key(), kNumber, "341", db()); }),
              texts::borderoDeOutroBanco(kNumber, "237"));
    // The refused attempt left NF 4 free, so it can still go on another number with its own bank.
    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(otherBank.key(), "000124", "341", db()); }), QString());
    // Attached already: one row must change.
    EXPECT_EQ(refusalOf([&] { bp::attachToBordereau(open.key(), kNumber, "237", db()); }), texts::alteradoPorOutro);
    // NF 1 on 000123 and NF 4 on 000124; the number alone then finds just NF 1.
    EXPECT_EQ(countRows("VKDDOCUM", "D_BORDERO = 'S'"), 2);
    EXPECT_EQ(bp::bordereauRows("001", kNumber, db()).size(), 1u);

    // A settled row stays; an open one leaves with its bank.
    exec("UPDATE VKDDOCUM SET D_BORDERO = 'S', D_CHE = :N, D_BAN = '237' WHERE D_DOC = 'NF 2'", {{"N", kNumber}});
    // NF 2 had to be put on the bordereau by SQL, because the attach refuses a paid row.
    EXPECT_EQ(refusalOf([&] { bp::detachFromBordereau(paid.key(), db()); }), texts::documentoQuitado);
    EXPECT_EQ(refusalOf([&] { bp::detachFromBordereau(open.key(), db()); }), QString());
    const DocumentRow left = stored(open);
    EXPECT_EQ(left.bordereau, "N");
    EXPECT_EQ(left.cheque.trimmed(), QString());
    EXPECT_EQ(left.bank, "237");
    // The row is no longer on a bordereau, so a second detach finds nothing to change and is
    // refused instead of passing silently.
    EXPECT_EQ(refusalOf([&] { bp::detachFromBordereau(open.key(), db()); }), texts::alteradoPorOutro);
    EXPECT_EQ(stored(paid).bordereau, "S");
}

TEST_F(Bordereau, EachRowSettlesOnItsOwnDueDateAndSkipsWhatMayNotBePosted) {
    const DocumentRow march = attached("NF 10", "100.25", QDate(2024, 3, 10));
    const DocumentRow april = attached("NF 11", "200.50", QDate(2024, 4, 5));
    const DocumentRow closed = attached("NF 12", "300.00", QDate(2024, 5, 2));
    const DocumentRow paid = attached("NF 13", "50.00", QDate(2024, 3, 11));
    exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :D WHERE D_DOC = 'NF 13'", {{"D", QDate(2024, 3, 11)}});

    // With no common date NF 10 is posted on 10 March and NF 11 on 5 April. NF 12 would fall on 2
    // May, in a month that is not open, and NF 13 is paid already; both are reported and do not
    // stop the others.
    const bp::BordereauSettlement result = settleAsShown(kNumber, QDate(), db());
    EXPECT_EQ(result.settled, 2);
    ASSERT_EQ(result.skipped.size(), 2);
    // Key order: NF 12 (closed month), NF 13 (paid).
    EXPECT_TRUE(result.skipped[0].contains("NF 12")) << result.skipped[0].toStdString();
    EXPECT_TRUE(result.skipped[0].contains("02/05/2024"));
    EXPECT_TRUE(result.skipped[0].contains(vkd::ledger::texts::mesNaoAberto));
    EXPECT_TRUE(result.skipped[1].contains("Documento já encontra-se quitado em 11/03/2024"));
    EXPECT_TRUE(result.summary().startsWith("Quitação do Borderô: 2 documento(s) quitado(s), 2 não quitado(s)."));

    EXPECT_EQ(stored(march).paid, QDate(2024, 3, 10));
    EXPECT_EQ(stored(april).paid, QDate(2024, 4, 5));
    EXPECT_FALSE(stored(closed).paid.isValid());
    EXPECT_EQ(stored(closed).status, "0");
    // The column name ends in the day: S_SAQ10 of March takes the 100.25 due on the 10th, S_SAQ05
    // of April the 200.50 due on the 5th.
    EXPECT_EQ(column("S_SAQ10", 2024, 3, "237"), money("100.25"));
    EXPECT_EQ(column("S_SAQ05", 2024, 4, "237"), money("200.50"));
    EXPECT_FALSE(column("S_SAQ02", 2024, 5, "237").has_value());
    EXPECT_EQ(readText("SELECT M_DES FROM VKDCAIXA WHERE M_VKD = 'NF 10'"), "PAG DOC NF 10 BORDERO: 000123");
    EXPECT_EQ(readText("SELECT M_CHE FROM VKDCAIXA WHERE M_VKD = 'NF 10'"), kNumber);
    // One audit row for each settled instalment; the two skipped ones leave none.
    EXPECT_EQ(countRows("AUDITORI", "A_OPE = 'A'"), 2);

    // Again with a common date: only the closed-month row was left, and it
    // goes now.
    const auto again = settleAsShown(kNumber, QDate(2024, 4, 20), db());
    // The common date moves NF 12 out of closed May into open April. The three skipped rows are NF
    // 10, NF 11 and NF 13, all paid by now.
    EXPECT_EQ(again.settled, 1);
    EXPECT_EQ(again.skipped.size(), 3);
    EXPECT_EQ(stored(closed).paid, QDate(2024, 4, 20));
    EXPECT_EQ(column("S_SAQ20", 2024, 4, "237"), money("300.00"));
}

TEST_F(Bordereau, EachBanksDayColumnMatchesItsMovements) {
    // Rows attached before the number was tied to one bank.
    attached("NF 20", "10.00", QDate(2024, 3, 8), "237");
    attached("NF 21", "20.00", QDate(2024, 3, 8), "237");
    instalment("NF 22", "40.00", QDate(2024, 3, 8), "341");
    // SQL again, since the attach would refuse a row of bank 341 under a number that bank 237
    // holds.
    exec("UPDATE VKDDOCUM SET D_BORDERO = 'S', D_CHE = :N WHERE D_DOC = 'NF 22'", {{"N", kNumber}});
    EXPECT_EQ(settleAsShown(kNumber, QDate(), db()).settled, 3);
    // All three rows fall due on 8 March, so S_SAQ08 must equal the bank's whole sum: 10.00 +
    // 20.00 = 30.00 for 237 and 40.00 for 341. Posting everything to one bank would break both.
    for (const char* bank : {"237", "341"})
        EXPECT_EQ(column("S_SAQ08", 2024, 3, bank), movements(bank)) << bank;
    EXPECT_EQ(movements("341"), money("40.00"));
}

TEST_F(Bordereau, EachSuppliersInstalmentOfOneDocumentNumberIsPaidWithItsOwnMoney) {
    const QDate paidOn(2024, 3, 12);
    // The suppliers share document number, instalment, bank and due date, so nothing but the
    // supplier code tells their rows apart.
    const auto supplierRow = [&](const char* supplier, const char* value, const QString& number) {
        const DocumentRow r = instalment("1234", value, QDate(2024, 3, 10), "237", "0", supplier);
        bp::attachToBordereau(r.key(), number, "237", db());
        return r;
    };
    const DocumentRow a = supplierRow("A-0001", "100.00", kNumber);
    const DocumentRow b = supplierRow("A-0002", "40.00", kNumber);
    const bp::BordereauSettlement first = settleAsShown(kNumber, paidOn, db());
    EXPECT_EQ(first.settled, 2);
    EXPECT_TRUE(first.skipped.isEmpty());
    EXPECT_TRUE(first.summary().startsWith("Quitação do Borderô: 2 documento(s) quitado(s), 0 não quitado(s)."));
    EXPECT_EQ(stored(a).paid, paidOn);
    EXPECT_EQ(stored(b).paid, paidOn);
    // The first payment takes the movement address '1234'. The second finds it held and goes to
    // '1234/A-0002', so neither overwrites the other or is taken for it.
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = '1234' AND M_FOR = 'A-0001' AND M_DOC = '1234'"), 1);
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = '1234' AND M_FOR = 'A-0002' AND M_DOC = '1234/A-0002'"), 1);
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("140.00"));

    // Another bordereau: C-0001's payment is in the book already (a cheque
    // of that very instalment); B-0001's can be neither posted (both of its
    // addresses are held) nor found, so it stays open with nothing written.
    const DocumentRow c = supplierRow("C-0001", "25.00", "000124");
    const DocumentRow d = supplierRow("B-0001", "7.00", "000124");
    // The first movement carries C-0001's supplier, document and instalment, so it counts as that
    // payment although its M_DOC differs. The second holds the address '1234/B-0001' under
    // supplier A-0001; with '1234' held since the first settlement, B-0001 has no address left.
    for (const auto& [document, supplier] : {std::pair{"CH 000777", "C-0001"}, std::pair{"1234/B-0001", "A-0001"}})
        vkd::schema::insertRow(db(), "VKDCAIXA",
                               {{"M_EMP", "001"}, {"M_DAT", paidOn}, {"M_BAN", "237"}, {"M_CON", "0301"},
                                {"M_DOC", document}, {"M_DES", "LANCAMENTO"}, {"M_VAL", money("25.00")},
                                {"M_FOR", supplier}, {"M_STA", "0"}, {"M_VKD", "1234"}, {"M_CHE", "000777"},
                                {"M_DAT2", QDate()}, {"M_PAR", 1}, {"M_INTEG", "N"}});
    const qint64 audits = countRows("AUDITORI");
    const bp::BordereauSettlement second = settleAsShown("000124", paidOn, db());
    // C-0001 counts as settled although no movement is written for it; notPosted is where the
    // caller learns of that.
    EXPECT_EQ(second.settled, 1);
    ASSERT_EQ(second.skipped.size(), 1);
    EXPECT_TRUE(second.skipped[0].contains("B-0001")) << second.skipped[0].toStdString();
    EXPECT_TRUE(second.skipped[0].contains(texts::movimentoOcupado));
    ASSERT_EQ(second.notPosted.size(), 1);
    EXPECT_TRUE(second.notPosted[0].contains("C-0001"));
    EXPECT_TRUE(second.summary().contains(texts::movimentoJaExiste));
    EXPECT_EQ(stored(c).paid, paidOn);
    EXPECT_FALSE(stored(d).paid.isValid());
    EXPECT_EQ(stored(d).status, "0");
    EXPECT_EQ(countRows("AUDITORI"), audits + 1);  // C-0001's paid mark only
    // Two movements from the first bordereau and the two inserted above; the second settlement
    // adds none, so the day's balance also stays at 140.00.
    EXPECT_EQ(countRows("VKDCAIXA"), 4);
    EXPECT_EQ(column("S_SAQ12", 2024, 3, "237"), money("140.00"));
}

TEST_F(Bordereau, AFailureRollsTheWholeBordereauBack) {
    attached("NF 30", "10.00", QDate(2024, 3, 8));
    attached("NF 31", "20.00", QDate(2024, 3, 9));
    // A failure that is no refusal: the audit rows cannot be written.
    exec("DROP TABLE AUDITORI");
    // A refusal of one row is caught and listed as skipped, but a database error ends the run. The
    // checks below show that no paid mark, movement or balance of either row remains and that the
    // transaction is closed.
    EXPECT_ANY_THROW(settleAsShown(kNumber, QDate(), db()));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(countRows("VKDDOCUM", "D_PAG IS NOT NULL"), 0);
    EXPECT_EQ(countRows("VKDCAIXA"), 0);
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

TEST_F(Bordereau, UsersSettlingOneBordereauAtOnceSettleEachInstalmentOnce) {
    Money total;
    for (int i = 0; i < 6; ++i) {
        const QString document = QStringLiteral("NF 4%1").arg(i);
        // Due dates alternate between 10 and 11 March, three rows of 10.00 on each, so the users
        // compete for two day columns as well as for the rows.
        attached(document, "10.00", QDate(2024, 3, 10 + i % 2));
        total += money("10.00");
    }
    // Sized before the threads start, so each one writes to its own element and the vector needs
    // no lock.
    std::vector<bp::BordereauSettlement> results(3);
    const auto thrown = onThreads(3, [&](int u, Connection& c) {
        results[size_t(u)] = settleAsShown(kNumber, QDate(), c);
    });
    for (const QString& t : thrown) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
    int settled = 0;
    for (const auto& r : results) {
        settled += r.settled;
        // Whoever wins a row, the others must report it as skipped: for each user, settled and
        // skipped together make the six rows shown.
        EXPECT_EQ(r.settled + r.skipped.size(), 6);
    }
    EXPECT_EQ(settled, 6);
    EXPECT_EQ(countRows("VKDCAIXA"), 6);
    EXPECT_EQ(countRows("VKDDOCUM", "D_PAG IS NOT NULL"), 6);
    EXPECT_EQ(*column("S_SAQ10", 2024, 3, "237") + *column("S_SAQ11", 2024, 3, "237"), total);
}

}  // namespace
