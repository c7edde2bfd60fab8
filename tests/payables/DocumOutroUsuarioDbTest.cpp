// Two users on one instalment of the register: the one whose load another
// user's save made stale is refused, told, and shown the instalment anew;
// the database stays exactly as the other user left it.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "payables/PayablesTexts.h"
#include "support/AnotherUser.h"

#include <functional>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::DocumentChange;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
namespace texts = vkd::payables::texts;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

const DocumentKey kNf1001{"001", "A-0001", "NF 1001", 1};

// What the register writes on Alterar: the instalment as loaded, changed.
DocumentChange changeOf(const DocumentRow& r) {
    DocumentChange c;
    c.type = r.type;
    c.emitted = r.emitted;
    c.typed = r.typed;
    c.due = r.due;
    c.value = r.value;
    c.account = r.account;
    c.cheque = r.cheque;
    c.bank = r.bank;
    c.description = r.description;
    c.paid = r.paid;
    c.additions = r.additions;
    c.discounts = r.discounts;
    c.advances = r.advances;
    c.barLine = r.barLine;
    c.fineFrom = r.fineFrom;
    c.instalment = r.instalment;
    c.index = r.index;
    return c;
}

// The other user's saves, as their register writes them.
void changeValue(vkd::db::Connection& c) {
    DocumentRows rows(c);
    const DocumentRow loaded = *rows.load(kNf1001);
    DocumentChange change = changeOf(loaded);
    change.value = m("1300.00");
    ASSERT_EQ(rows.change(loaded, change).rows, 1);
}

void deductAdvance(vkd::db::Connection& c) {
    DocumentRows rows(c);
    const DocumentRow loaded = *rows.load(kNf1001);
    DocumentChange change = changeOf(loaded);
    change.advances = m("500.00");
    ASSERT_EQ(rows.change(loaded, change).rows, 1);
    ASSERT_EQ(rows.linkAdvance(*rows.load({"001", "A-0001", "ADT 0001", 1}), "NF 1001").rows, 1);
    rows.linkAdvance("001", "A-0001", "ADT 0001", "NF 1001");
}

class OutroUsuario : public DocumTest {
protected:
    // The tables a register's write touches, as one state.
    QStringList state(vkd::db::Connection& c) const {
        QStringList all;
        for (const char* table : {"VKDDOCUM", "VKDVALORES_DETALHES", "ESTENTRA", "AUDITORI", "CTBPARA2"})
            all << QString::fromLatin1(table) << tableRows(c, QString::fromLatin1(table));
        return all;
    }
    // Advances marked as deducted by a document the supplier no longer has.
    qint64 orphanedAdvances() const {
        return countRows("VKDDOCUM a",
                         "a.D_ANTECIPACAO IS NOT NULL AND a.D_ANTECIPACAO <> '' AND NOT EXISTS (SELECT 1 FROM "
                         "VKDDOCUM d WHERE d.D_EMP = a.D_EMP AND d.D_FOR = a.D_FOR AND d.D_DOC = a.D_ANTECIPACAO)");
    }
};

TEST_F(OutroUsuario, AWriteOnAStaleLoadIsRefusedAndTheFormShowsTheInstalmentAsTheOtherUserLeftIt) {
    struct Case {
        const char* name;
        std::function<void(vkd::db::Connection&)> otherUser;
        std::function<void()> thisUser;
        QStringList told;
    };
    const Case cases[] = {
        {"1: the value changed, then a delete", changeValue, [this] { click(form->Excluir); },
         {kConfirmDelete, texts::alteradoPorOutro}},
        {"2: the value changed, then a new description saved", changeValue,
         [this] {
             typeInto(form->desc, "OLEO DIESEL S500");
             click(form->Alterar);
         },
         {texts::alteradoPorOutro}},
        {"3: an advance deducted, then a delete", deductAdvance, [this] { click(form->Excluir); },
         {kConfirmDelete, texts::alteradoPorOutro}},
    };
    // The demo's NF 1001 of A-0001 (1,250.00) and its paid advance ADT 0001 (500.00).
    const DocumentRow document = *DocumentRows(db()).load(kNf1001);
    const DocumentRow advance = *DocumentRows(db()).load({"001", "A-0001", "ADT 0001", 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_DOC IN ('NF 1001', 'ADT 0001')");
        DocumentRows(db()).insert(document);
        DocumentRows(db()).insert(advance);
        click(form->Limpar);
        typeKey("A-0001", "NF 1001");
        ASSERT_TRUE(buttons(false, true, true));
        ASSERT_EQ(form->val->Value(), m("1250.00"));
        messages->clear();

        QStringList leftByTheOther;
        whileAnotherUserCommits(
            database().settings(),
            [&](vkd::db::Connection& other) {
                c.otherUser(other);
                leftByTheOther = state(other);
            },
            c.thisUser);

        EXPECT_EQ(messages->texts(), c.told);
        EXPECT_EQ(state(db()), leftByTheOther);
        EXPECT_EQ(orphanedAdvances(), 0);
        // Shown again as it is now, ready for another try.
        const DocumentRow now = *DocumentRows(db()).load(kNf1001);
        ASSERT_TRUE(form->loaded());
        EXPECT_EQ(form->loaded()->value, now.value);
        EXPECT_EQ(form->loaded()->advances, now.advances);
        EXPECT_EQ(form->val->Value(), now.value);
        EXPECT_EQ(form->mul->Value(), now.advances);
        EXPECT_EQ(form->desc->text(), now.description);
        EXPECT_EQ(form->vtot->Value(), now.net());
        EXPECT_TRUE(buttons(false, true, true));
    }
}

}  // namespace
