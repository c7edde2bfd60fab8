// What a deletion in the register leaves behind: a paid bill keeps the
// documents it replaced (its payment stands for them), and an advance is
// free again once no instalment left of the document deducts it.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "support/AnotherUser.h"

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

const QString kPaidBill = QStringLiteral("Documento encontra-se pago: reabra o pagamento antes de excluí-lo.");

class Exclusao : public DocumTest {
protected:

    // BOL 9 replacing NF 701/1 (100.00) and NF 702/1 (50.00).
    void billReplacing(const std::vector<DocumentRow>& bill) {
        for (const DocumentRow& r : bill) insert(r);
        for (const char* nf : {"NF 701", "NF 702"}) {
            DocumentRow r = instalment(nf, 1, "01", nf == QLatin1String("NF 701") ? "100.00" : "50.00");
            r.substitutedBy = "BOL 9";
            insert(r);
        }
    }
    QString replacedBy(const char* document) const { return column("D_SUB", "A-0002", document).trimmed(); }

    void deleteLoaded(const char* document, int par) {
        click(form->Limpar);
        typeKey("A-0002", document, par);
        ASSERT_TRUE(buttons(false, true, true));
        messages->clear();
        click(form->Excluir);
    }
};

TEST_F(Exclusao, APaidBillKeepsTheDocumentsItReplaced) {
    const DocumentRow open = instalment("BOL 9", 1, "03", "150.00");
    const struct {
        const char* name;
        std::vector<DocumentRow> bill;
        int deleted;
        bool refused;
    } cases[] = {
        {"paid", {paid(open)}, 1, true},
        {"open", {open}, 1, false},
        // Its paid instalment would leave the open one to free them later.
        {"the paid one of two", {paid(open), instalment("BOL 9", 2, "03", "50.00")}, 1, true},
        {"the open one of two", {paid(open), instalment("BOL 9", 2, "03", "50.00")}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_FOR = 'A-0002' AND D_DOC IN ('BOL 9', 'NF 701', 'NF 702')");
        billReplacing(c.bill);
        deleteLoaded("BOL 9", c.deleted);
        const bool freed = !c.refused && c.bill.size() == 1;
        if (c.refused) {
            EXPECT_EQ(messages->texts(), QStringList{kPaidBill});  // asked nothing
            EXPECT_EQ(instalments("A-0002", "BOL 9"), qint64(c.bill.size()));
            EXPECT_TRUE(buttons(false, true, true));  // the instalment stays loaded
        } else {
            EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
            EXPECT_EQ(instalments("A-0002", "BOL 9"), qint64(c.bill.size()) - 1);
        }
        EXPECT_EQ(replacedBy("NF 701"), freed ? "" : "BOL 9");
        EXPECT_EQ(replacedBy("NF 702"), freed ? "" : "BOL 9");
    }
}

TEST_F(Exclusao, APaidInvoiceThatReplacedNothingIsDeleted) {
    insert(paid(instalment("NF 703", 1, "01", "80.00")));
    deleteLoaded("NF 703", 1);
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    EXPECT_EQ(instalments("A-0002", "NF 703"), 0);
}

// Another user deleting the bill's other instalment at the same moment: one
// waits for the other, and the last one gone frees what the bill replaced.
TEST_F(Exclusao, TwoUsersDeletingTheBillsInstalmentsFreeWhatItReplaced) {
    billReplacing({instalment("BOL 9", 1, "03", "100.00"), instalment("BOL 9", 2, "03", "50.00")});
    click(form->Limpar);
    typeKey("A-0002", "BOL 9", 1);
    ASSERT_TRUE(buttons(false, true, true));
    messages->clear();
    whileAnotherUserCommits(
        database().settings(),
        [](vkd::db::Connection& other) {
            DocumentRows rows(other);
            ASSERT_EQ(rows.removeLoaded(*rows.load({"001", "A-0002", "BOL 9", 2})).rows, 1);
        },
        [this] { click(form->Excluir); });
    EXPECT_EQ(instalments("A-0002", "BOL 9"), 0);
    EXPECT_EQ(replacedBy("NF 701"), "");
    EXPECT_EQ(replacedBy("NF 702"), "");
}

// ADT 1 (100.00, paid) deducted by NF 1/1 (1,000.00); NF 1/2 (400.00)
// deducts nothing.
class Advances : public Exclusao {
protected:
    void SetUp() override {
        Exclusao::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DocumentRow advance = paid(instalment("ADT 1", 1, "07", "100.00"));
        advance.advanceLink = "NF 1";
        insert(advance);
        DocumentRow deducting = instalment("NF 1", 1, "01", "1000.00");
        deducting.advances = m("100.00");
        deducting.advanceLink = "ADT 1";
        insert(deducting);
        insert(instalment("NF 1", 2, "01", "400.00"));
    }
    QString deductedBy() const { return column("D_ANTECIPACAO", "A-0002", "ADT 1").trimmed(); }
    // Whether a new document of the supplier is offered ADT 1.
    bool offered() {
        click(form->Limpar);
        typeKey("A-0002", "NF 2");
        for (int i = 0; i < form->antecipacoes->count(); ++i)
            if (form->antecipacoes->item(i)->text().startsWith(" ADT 1 ")) return true;
        return false;
    }
};

TEST_F(Advances, AnAdvanceIsFreeOnceNoInstalmentLeftDeductsIt) {
    // The instalment that deducts nothing: the advance stays deducted.
    deleteLoaded("NF 1", 2);
    EXPECT_EQ(instalments("A-0002", "NF 1"), 1);
    EXPECT_EQ(deductedBy(), "NF 1");
    EXPECT_FALSE(offered());

    insert(instalment("NF 1", 2, "01", "400.00"));
    deleteLoaded("NF 1", 1);
    EXPECT_EQ(instalments("A-0002", "NF 1"), 1);
    EXPECT_EQ(deductedBy(), "");
    EXPECT_TRUE(offered());
}

}  // namespace
