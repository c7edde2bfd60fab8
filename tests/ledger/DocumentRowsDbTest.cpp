// The document-row service: the 31 values in order, and state changes that
// change only the state they name.

#include "ledger/DocumentRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/Registries.h"
#include "support/TestDatabase.h"

#include <functional>
#include <string>

using vkd::Money;
using vkd::db::DbError;
using namespace vkd::ledger;

namespace {

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Gives each test the registered names, a builder for a plain open instalment and two readers that
// go to the table by SQL, past DocumentRows, so a fault in its writing cannot be hidden by the
// same fault in its loading.
class DocumentRowsDbTest : public vkd::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // registrations below would still run.
        if (IsSkipped()) return;
        // What the instalments name.
        vkd::test::registerBanks(db(), {"001", "237", "341"});
        vkd::test::registerAccounts(db(), {"0301", "0302"});
        vkd::test::registerSuppliers(db(), {"A-0001"});
        vkd::test::registerDocumentTypes(db(), {"01", "02"});
    }
    // Tests tell their rows apart by document and instalment number alone. Fields not set here
    // keep the DocumentRow defaults, which the insert test lists as stored.
    DocumentRow instalment(const QString& document, int par) const {
        DocumentRow r;
        r.company = "001";
        r.supplier = "A-0001";
        r.document = document;
        r.instalment = par;
        r.type = "01";
        r.emitted = QDate(2024, 5, 10);
        r.typed = QDate(2024, 5, 11);
        r.due = QDate(2024, 6, 10);
        r.value = m("1250.00");
        r.account = "0301";
        r.bank = "001";
        r.user = "GERENTE";
        return r;
    }
    // The columns of the stored row as the statement SELECT * gives them.
    QStringList stored(const DocumentKey& key) const {
        // SELECT * keeps the table's own column order, so comparing the list also checks that each
        // value went into its own column.
        vkd::db::Query q(db());
        q.add("SELECT * FROM VKDDOCUM WHERE D_EMP = :E AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P");
        q.bind("E", key.company).bind("F", key.supplier).bind("D", key.document).bind("P", key.instalment);
        q.open();
        QStringList values;
        // A row that is gone gives an empty list, which differs from the list of any stored row.
        if (q.eof()) return values;
        static const QStringList money{"D_VAL", "D_JUR", "D_DSC", "D_MUL", "D_JUR2", "D_MUL2"};
        for (const QString& name : q.fieldNames()) {
            const auto f = q.fieldByName(name);
            // NULL is spelt out so that it does not pass for an empty text, and money is printed
            // with two decimals so that zero always reads 0.00.
            values << (f.isNull() ? QStringLiteral("NULL") : money.contains(name) ? f.asMoney().toPlainString(2) : f.asString());
        }
        return values;
    }
    QString column(const QString& name, const DocumentKey& key) const {
        return readText("SELECT " + name + " FROM VKDDOCUM WHERE D_EMP = :E AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P",
                        {{"E", key.company}, {"F", key.supplier}, {"D", key.document}, {"P", key.instalment}});
    }
};

TEST_F(DocumentRowsDbTest, InsertWritesTheThirtyOneValuesInOrderAndLoadsThemBack) {
    DocumentRows rows(db());
    DocumentRow r = instalment("NF 1001", 1);
    r.additions = m("15.50");
    r.discounts = m("3.00");
    r.barLine = "23790.12345 67890.123456 78901.234567 5 96870000012345";
    const Written w = rows.insert(r);
    EXPECT_EQ(w.rows, 1);
    EXPECT_TRUE(w.auditText.contains("'NF 1001'")) << w.auditText.toStdString();
    EXPECT_TRUE(w.auditText.contains("1250.00")) << w.auditText.toStdString();

    // In table order. The three NULLs would be wrong as blanks or zeros; the 15.50 and 3.00 are
    // the additions and discounts set above, and the other amounts after the value are zero.
    const QStringList expected{"001", "A-0001", "NF 1001", "01", "10/05/2024", "11/05/2024", "10/06/2024", "1250.00",
                               "0301", "", "", "001", "", "0", "15.50", "3.00", "NULL", "N",
                               "23790.12345 67890.123456 78901.234567 5 96870000012345", "N", "0.00", "0.00",
                               "0.00", "NULL", "1", "00", "", "0", "N", "N", "GERENTE"};
    EXPECT_EQ(stored(r.key()), expected);

    const auto back = rows.load(r.key());
    ASSERT_TRUE(back);
    // 1250.00 + 15.50 - 3.00 = 1262.50.
    EXPECT_EQ(back->net(), m("1262.50"));
    EXPECT_EQ(back->barLine.trimmed(), r.barLine);
    EXPECT_FALSE(back->paid.isValid());
    EXPECT_EQ(back->instalment, 1);

    // A repeated key is reported by an exception and not by a count of 0, unlike the changes and
    // removals in the next test.
    try {
        rows.insert(r);
        ADD_FAILURE() << "a second insert of the same instalment was accepted";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.message().toStdString();
    }
}

TEST_F(DocumentRowsDbTest, ChangesAndRemovalsSayHowManyRowsTheyChanged) {
    DocumentRows rows(db());
    const DocumentRow r = instalment("NF 1001", 1);
    rows.insert(r);
    DocumentChange c;
    c.type = "02";
    c.emitted = r.emitted;
    c.typed = r.typed;
    c.due = QDate(2024, 7, 1);
    c.value = m("99.90");
    c.account = "0302";
    c.bank = "237";
    c.paid = QDate(2024, 6, 1);
    c.instalment = 1;
    c.index = "00";
    // The change names no state, only a payment date, and that date alone turns D_STA to 1.
    EXPECT_EQ(rows.change(r, c).rows, 1);
    EXPECT_EQ(column("D_STA", r.key()), "1");
    EXPECT_EQ(column("D_PAG", r.key()), "01/06/2024");
    // Loaded while open, paid meanwhile: the change of the open one is refused.
    EXPECT_EQ(rows.change(r, c).rows, 0);
    EXPECT_EQ(rows.removeLoaded(r).rows, 0);
    // From here the row is loaded afresh before each call, so a count of 0 comes from the
    // integration mark itself and not from outdated values.
    exec("UPDATE VKDDOCUM SET D_INTEG_PAGT = 'S'");
    EXPECT_EQ(rows.change(*rows.load(r.key()), c).rows, 0);
    EXPECT_EQ(rows.removeLoaded(*rows.load(r.key())).rows, 0);
    exec("UPDATE VKDDOCUM SET D_INTEG_PAGT = NULL");
    // The row already holds everything in c, yet the count is 1: it tells rows matched, not values
    // altered. It also shows that a paid instalment can be changed when it was loaded as paid.
    EXPECT_EQ(rows.change(*rows.load(r.key()), c).rows, 1);

    // An instalment that does not exist gives a count of 0, not an exception.
    const DocumentRow missing = instalment("NF 9999", 1);
    EXPECT_EQ(rows.change(missing, c).rows, 0);
    EXPECT_EQ(rows.remove(missing.key()).rows, 0);
    EXPECT_TRUE(rows.documentExists("001", "A-0001", "NF 1001"));
    // The instalment is still paid here, so removeLoaded accepts what removeFree refuses in the
    // next test.
    EXPECT_EQ(rows.removeLoaded(*rows.load(r.key())).rows, 1);
    EXPECT_FALSE(rows.documentExists("001", "A-0001", "NF 1001"));
}

TEST_F(DocumentRowsDbTest, OnlyAnOpenFreeInstalmentIsRemovedToBeSplitAgain) {
    DocumentRows rows(db());
    const std::pair<const char*, const char*> states[] = {
        {"free", ""},
        {"paid", "D_STA = '1'"},
        {"in a bordereau", "D_BORDERO = 'S'"},
        {"substituted", "D_SUB = 'BOL 1'"},
        {"deducting an advance", "D_ANTECIPACAO = 'ADT 1'"},
        {"provision integrated", "D_INTEG_PROV = 'S'"},
    };
    int par = 0;
    for (const auto& [name, change] : states) {
        // Refused rows stay in the table, so each state needs an instalment number of its own to
        // avoid a duplicate key.
        const DocumentRow r = instalment("NF 1", ++par);
        rows.insert(r);
        if (*change) exec(QString("UPDATE VKDDOCUM SET %1 WHERE D_PAR = :P").arg(change), {{"P", par}});
        // Loaded after the update, so the row matches what is stored and only its state can cause
        // the refusal.
        EXPECT_EQ(rows.removeFree(*rows.load(r.key())).rows, QString(name) == "free" ? 1 : 0) << name;
    }
}

TEST_F(DocumentRowsDbTest, PaidOnlyWhileOpenAttachedOnlyWhileFree) {
    DocumentRows rows(db());
    const DocumentRow a = instalment("NF 1", 1);
    const DocumentRow b = instalment("NF 2", 1);
    rows.insert(a);
    rows.insert(b);
    const Payment p{QDate(2024, 6, 10), "000123", "237", "0301"};
    EXPECT_EQ(rows.markPaid(a, p).rows, 1);
    // Even with the paid row freshly loaded a second payment is refused, and the cheque and date
    // checked below are still those of the first.
    EXPECT_EQ(rows.markPaid(*rows.load(a.key()), Payment{QDate(2024, 6, 11), "000124", "001", "0301"}).rows, 0);
    EXPECT_EQ(column("D_CHE", a.key()), "000123");
    EXPECT_EQ(column("D_PAG", a.key()), "10/06/2024");

    EXPECT_EQ(rows.attachToBordereau(*rows.load(a.key()), "000007", "001").rows, 0);  // paid
    // b can be passed as it was built because nothing has touched its row since the insert; a was
    // paid and has to be loaded again.
    EXPECT_EQ(rows.attachToBordereau(b, "000007", "001").rows, 1);
    EXPECT_EQ(rows.attachToBordereau(*rows.load(b.key()), "000008", "341").rows, 0);
    // The bordereau's number goes into the same column as a cheque number; D_BORDERO is what tells
    // the two apart.
    EXPECT_EQ(column("D_CHE", b.key()), "000007");
    EXPECT_EQ(column("D_BORDERO", b.key()), "S");
}

TEST_F(DocumentRowsDbTest, AnAdvanceIsLinkedOnceAndReleasedByItsDocument) {
    DocumentRows rows(db());
    for (int par : {1, 2}) rows.insert(instalment("ADT 1", par));
    // Given a document number, the link covers all its instalments, here two.
    EXPECT_EQ(rows.linkAdvance("001", "A-0001", "ADT 1", "NF 5").rows, 2);
    EXPECT_EQ(rows.linkAdvance("001", "A-0001", "ADT 1", "NF 6").rows, 0);
    EXPECT_EQ(column("D_ANTECIPACAO", {"001", "A-0001", "ADT 1", 2}), "NF 5");
    EXPECT_EQ(rows.linkAdvance("001", "A-0002", "ADT 1", "NF 6").rows, 0);  // another supplier's number

    // The release looks for the document the advances are linked to, not for the advance's own
    // number, so NF 6 finds nothing while they belong to NF 5.
    EXPECT_EQ(rows.releaseAdvances("001", "A-0001", "NF 6").rows, 0);
    EXPECT_EQ(rows.releaseAdvances("001", "A-0001", "NF 5").rows, 2);
    // As the advances list showed it: once, and only while free.
    const DocumentRow listed = *rows.load({"001", "A-0001", "ADT 1", 1});
    EXPECT_EQ(rows.linkAdvance(listed, "NF 6").rows, 1);
    // listed still shows the advance as free, but its row now names NF 6, so the outdated copy
    // cannot link it a second time.
    EXPECT_EQ(rows.linkAdvance(listed, "NF 7").rows, 0);
    // Instalment 1 is already linked to NF 6 and instalment 2 is free, yet both count: the form by
    // document number accepts rows already linked to the same document, while a link to a
    // different one gave 0 above.
    EXPECT_EQ(rows.linkAdvance("001", "A-0001", "ADT 1", "NF 6").rows, 2);
}

TEST_F(DocumentRowsDbTest, EveryFormOfNotSubstitutedIsFree) {
    DocumentRows rows(db());
    const std::pair<const char*, vkd::db::Value> marks[] = {
        {"NULL", vkd::db::Value::null(vkd::db::SqlType::Text)}, {"empty", QString()}, {"10 blanks", QString(10, ' ')},
        {"20 blanks", QString(20, ' ')}, {"a number", "BOL 7"}};
    int par = 0;
    for (const auto& [name, mark] : marks) {
        const DocumentRow r = instalment("NF 1", ++par);
        rows.insert(r);
        exec("UPDATE VKDDOCUM SET D_SUB = :S WHERE D_DOC = 'NF 1' AND D_PAR = :P", {{"S", mark}, {"P", par}});
        const bool free = QString(name) != "a number";
        EXPECT_EQ(rows.markSubstituted(*rows.load(r.key()), "BOL 9").rows, free ? 1 : 0) << name;
        // Refused for all five: the four free ones now carry BOL 9, and the last still carries BOL
        // 7.
        EXPECT_EQ(rows.markSubstituted(*rows.load(r.key()), "BOL 10").rows, 0) << name;
    }
    // Four are released, those that began as NULL, empty, 10 blanks and 20 blanks. The one marked
    // BOL 7 belongs to another substitution and must keep its mark.
    EXPECT_EQ(rows.releaseSubstituted("001", "A-0001", "BOL 9").rows, 4);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 7'"), 1);
    EXPECT_EQ(rows.markSubstituted(*rows.load({"001", "A-0001", "NF 1", 1}), "BOL 10").rows, 1);
}

// Each guarded write on the instalment as loaded, when another user (on a
// connection of their own) changed one value of it since: nothing written.
using GuardedWrite = std::function<int(DocumentRows&, const DocumentRow&)>;

// Each entry pairs a name for the failure trace with a call that returns the rows written. The
// arguments must be ones that succeed on an untouched open instalment, as the last test requires;
// otherwise a 0 in the next test would prove nothing about the guard. A new guarded write added
// here is covered by both tests.
const std::pair<const char*, GuardedWrite> kGuardedWrites[] = {
    {"change",
     [](DocumentRows& rows, const DocumentRow& loaded) {
         // Everything but the description is copied from the loaded row, so the call is an
         // ordinary edit with one real difference.
         DocumentChange c;
         c.type = loaded.type;
         c.emitted = loaded.emitted;
         c.typed = loaded.typed;
         c.due = loaded.due;
         c.value = loaded.value;
         c.account = loaded.account;
         c.bank = loaded.bank;
         c.description = "OUTRA DESCRICAO";
         c.instalment = loaded.instalment;
         c.index = loaded.index;
         return rows.change(loaded, c).rows;
     }},
    {"delete", [](DocumentRows& rows, const DocumentRow& loaded) { return rows.removeLoaded(loaded).rows; }},
    {"split", [](DocumentRows& rows, const DocumentRow& loaded) { return rows.removeFree(loaded).rows; }},
    {"mark paid",
     [](DocumentRows& rows, const DocumentRow& loaded) {
         return rows.markPaid(loaded, {QDate(2024, 6, 10), "000123", "001", "0301"}).rows;
     }},
    {"settle",
     [](DocumentRows& rows, const DocumentRow& loaded) {
         return rows.settle(loaded, {QDate(2024, 6, 10), loaded.value, "0301", "001"}).rows;
     }},
    {"attach",
     [](DocumentRows& rows, const DocumentRow& loaded) { return rows.attachToBordereau(loaded, "000007", "001").rows; }},
    {"link an advance", [](DocumentRows& rows, const DocumentRow& loaded) { return rows.linkAdvance(loaded, "NF 5").rows; }},
    {"substitute",
     [](DocumentRows& rows, const DocumentRow& loaded) { return rows.markSubstituted(loaded, "BOL 9").rows; }},
};

TEST_F(DocumentRowsDbTest, AGuardedWriteWritesNothingOnceAnotherUserChangedAValueItLoaded) {
    vkd::db::Connection& other = openConnection();
    // Each value must differ from what instalment() stores, such as 1300.00 against 1250.00 or a
    // due date ten days later. An equal value would leave the row as loaded, and the write would
    // rightly go through.
    const std::pair<const char*, vkd::db::Value> changes[] = {
        {"D_VAL", m("1300.00")},    {"D_JUR", m("0.01")},  {"D_DSC", m("10.00")},      {"D_MUL", m("500.00")},
        {"D_STA", "8"},             {"D_CHE", "000123"},   {"D_SUB", "BOL 1"},         {"D_ANTECIPACAO", "ADT 0001"},
        {"D_DES", "OUTRO USUARIO"}, {"D_VEN", QDate(2024, 6, 20)}, {"D_CON", "0302"}, {"D_MUL3", QDate(2024, 6, 11)},
    };
    int par = 0;
    for (const auto& [write, guarded] : kGuardedWrites) {
        for (const auto& [column, value] : changes) {
            SCOPED_TRACE(std::string(write) + " after " + column);
            DocumentRows rows(db());
            // Eight writes by twelve changes make 96 pairs, each on a new instalment number, so no
            // pair meets a row altered by an earlier one.
            rows.insert(instalment("NF 1001", ++par));
            // Must be loaded before the other connection's update, since the outdated copy is what
            // is being tested.
            const DocumentRow loaded = *rows.load({"001", "A-0001", "NF 1001", par});
            vkd::db::Query q(other);
            q.add(QString("UPDATE VKDDOCUM SET %1 = :V WHERE D_DOC = 'NF 1001' AND D_PAR = :P").arg(column));
            q.bind("V", value).bind("P", par);
            // Stops the test if the other user's update did not reach exactly this row, because
            // the refusal below would then have no cause.
            ASSERT_EQ(q.execute(), 1);
            const QStringList asTheOtherLeftIt = stored(loaded.key());
            EXPECT_EQ(guarded(rows, loaded), 0);
            // The count alone could hide a partial write, so the whole row is compared with its
            // state after the other user's update. A row deleted by mistake would show as an empty
            // list.
            EXPECT_EQ(stored(loaded.key()), asTheOtherLeftIt);
        }
    }
}

// In SQL a comparison with NULL is never true, so a guard that compared plainly would refuse a row
// nobody had changed. Each write must succeed here on the very columns whose real changes it
// refuses above.
TEST_F(DocumentRowsDbTest, AGuardedWriteTakesNullEmptyAndBlanksAsTheBlankOrZeroItLoaded) {
    // As Oracle keeps '' (NULL) and as CHAR columns pad: the same row.
    int par = 0;
    for (const auto& [write, guarded] : kGuardedWrites) {
        SCOPED_TRACE(write);
        DocumentRows rows(db());
        rows.insert(instalment("NF 1001", ++par));
        exec("UPDATE VKDDOCUM SET D_CHE = NULL, D_SUB = '          ', D_DES = NULL, D_BAR = '  ', D_ANTECIPACAO = NULL,"
             " D_JUR = NULL, D_DSC = NULL, D_MUL = NULL, D_JUR2 = NULL, D_MUL2 = NULL, D_CTB = NULL"
             " WHERE D_PAR = :P",
             {{"P", par}});
        // The loaded copy is then made to differ in form from the table: six blanks for a cheque
        // stored as NULL, and an empty text for a substitution mark stored as ten blanks.
        DocumentRow loaded = *rows.load({"001", "A-0001", "NF 1001", par});
        // Read back as blanks and zeros, and written so by another program.
        loaded.cheque = QString(6, ' ');
        loaded.substitutedBy.clear();
        EXPECT_EQ(guarded(rows, loaded), 1);
    }
}

}  // namespace
