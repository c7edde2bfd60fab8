// The document-row service: the 31 values in order, and state changes that
// change only the state they name.

#include "ledger/DocumentRows.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/TestDatabase.h"

using vkd::Money;
using vkd::db::DbError;
using namespace vkd::ledger;

namespace {

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

class DocumentRowsDbTest : public vkd::test::DbTest {
protected:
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
        vkd::db::Query q(db());
        q.add("SELECT * FROM VKDDOCUM WHERE D_EMP = :E AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P");
        q.bind("E", key.company).bind("F", key.supplier).bind("D", key.document).bind("P", key.instalment);
        q.open();
        QStringList values;
        if (q.eof()) return values;
        static const QStringList money{"D_VAL", "D_JUR", "D_DSC", "D_MUL", "D_JUR2", "D_MUL2"};
        for (const QString& name : q.fieldNames()) {
            const auto f = q.fieldByName(name);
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

    const QStringList expected{"001", "A-0001", "NF 1001", "01", "10/05/2024", "11/05/2024", "10/06/2024", "1250.00",
                               "0301", "", "", "001", "", "0", "15.50", "3.00", "NULL", "N",
                               "23790.12345 67890.123456 78901.234567 5 96870000012345", "N", "0.00", "0.00",
                               "0.00", "NULL", "1", "00", "", "0", "N", "N", "GERENTE"};
    EXPECT_EQ(stored(r.key()), expected);

    const auto back = rows.load(r.key());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->net(), m("1262.50"));
    EXPECT_EQ(back->barLine.trimmed(), r.barLine);
    EXPECT_FALSE(back->paid.isValid());
    EXPECT_EQ(back->instalment, 1);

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
    EXPECT_EQ(rows.change(r.key(), c, "0").rows, 1);
    EXPECT_EQ(column("D_STA", r.key()), "1");
    EXPECT_EQ(column("D_PAG", r.key()), "01/06/2024");
    // Loaded while open, paid meanwhile: the change of the open one is refused.
    EXPECT_EQ(rows.change(r.key(), c, "0").rows, 0);
    EXPECT_EQ(rows.removeLoaded(r.key(), "0").rows, 0);
    exec("UPDATE VKDDOCUM SET D_INTEG_PAGT = 'S'");
    EXPECT_EQ(rows.change(r.key(), c, "1").rows, 0);
    EXPECT_EQ(rows.removeLoaded(r.key(), "1").rows, 0);
    exec("UPDATE VKDDOCUM SET D_INTEG_PAGT = NULL");
    EXPECT_EQ(rows.change(r.key(), c, "1").rows, 1);

    const DocumentKey missing{"001", "A-0001", "NF 9999", 1};
    EXPECT_EQ(rows.change(missing, c, "0").rows, 0);
    EXPECT_EQ(rows.remove(missing).rows, 0);
    EXPECT_TRUE(rows.documentExists("001", "A-0001", "NF 1001"));
    EXPECT_EQ(rows.remove(r.key()).rows, 1);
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
        const DocumentRow r = instalment("NF 1", ++par);
        rows.insert(r);
        if (*change) exec(QString("UPDATE VKDDOCUM SET %1 WHERE D_PAR = :P").arg(change), {{"P", par}});
        EXPECT_EQ(rows.removeFree(r.key()).rows, QString(name) == "free" ? 1 : 0) << name;
    }
}

TEST_F(DocumentRowsDbTest, PaidOnlyWhileOpenAttachedOnlyWhileFree) {
    DocumentRows rows(db());
    const DocumentRow a = instalment("NF 1", 1);
    const DocumentRow b = instalment("NF 2", 1);
    rows.insert(a);
    rows.insert(b);
    const Payment p{QDate(2024, 6, 10), "000123", "237", "0301"};
    EXPECT_EQ(rows.markPaid(a.key(), p).rows, 1);
    EXPECT_EQ(rows.markPaid(a.key(), Payment{QDate(2024, 6, 11), "000124", "001", "0301"}).rows, 0);
    EXPECT_EQ(column("D_CHE", a.key()), "000123");
    EXPECT_EQ(column("D_PAG", a.key()), "10/06/2024");

    EXPECT_EQ(rows.attachToBordereau(a.key(), "000007", "001").rows, 0);  // paid
    EXPECT_EQ(rows.attachToBordereau(b.key(), "000007", "001").rows, 1);
    EXPECT_EQ(rows.attachToBordereau(b.key(), "000008", "341").rows, 0);
    EXPECT_EQ(column("D_CHE", b.key()), "000007");
    EXPECT_EQ(column("D_BORDERO", b.key()), "S");
}

TEST_F(DocumentRowsDbTest, AnAdvanceIsLinkedOnceAndReleasedByItsDocument) {
    DocumentRows rows(db());
    for (int par : {1, 2}) rows.insert(instalment("ADT 1", par));
    EXPECT_EQ(rows.linkAdvance("001", "A-0001", "ADT 1", "NF 5").rows, 2);
    EXPECT_EQ(rows.linkAdvance("001", "A-0001", "ADT 1", "NF 6").rows, 0);
    EXPECT_EQ(column("D_ANTECIPACAO", {"001", "A-0001", "ADT 1", 2}), "NF 5");
    EXPECT_EQ(rows.linkAdvance("001", "A-0002", "ADT 1", "NF 6").rows, 0);  // another supplier's number

    EXPECT_EQ(rows.releaseAdvances("001", "A-0001", "NF 6").rows, 0);
    EXPECT_EQ(rows.releaseAdvances("001", "A-0001", "NF 5").rows, 2);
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
        EXPECT_EQ(rows.markSubstituted(r.key(), "BOL 9").rows, free ? 1 : 0) << name;
        EXPECT_EQ(rows.markSubstituted(r.key(), "BOL 10").rows, 0) << name;
    }
    EXPECT_EQ(rows.releaseSubstituted("001", "A-0001", "BOL 9").rows, 4);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 7'"), 1);
    EXPECT_EQ(rows.markSubstituted({"001", "A-0001", "NF 1", 1}, "BOL 10").rows, 1);
}

}  // namespace
