// Which advances a document holds once the register changed what one of its
// open instalments deducts: an advance no instalment of the document deducts
// any more is free again (the advances list offers it), one newly ticked is
// taken only while still free, and the instalment names the advance it took.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "support/AnotherUser.h"

#include <functional>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

const QString kTaken =
    QStringLiteral("Antecipação Nº ADT 2 já foi deduzida por outro documento.\nOperação cancelada");

// A-0002's paid advances ADT 1 (100.00), ADT 2 (50.00) and ADT 3 (30.00);
// NF 1/1 (1,000.00) deducts ADT 1.
class Antecipacao : public DocumTest {
protected:
    void SetUp() override {
        DocumTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insert(advance("ADT 1", "100.00", "NF 1"));
        insert(advance("ADT 2", "50.00"));
        insert(advance("ADT 3", "30.00"));
        insert(deducting(1, "1000.00", "100.00", "ADT 1"));
    }
    DocumentRow advance(const char* document, const char* value, const char* deductedBy = "") const {
        DocumentRow r = paid(instalment(document, 1, "07", value));
        r.advanceLink = QString::fromLatin1(deductedBy);
        return r;
    }
    DocumentRow deducting(int par, const char* value, const char* advances, const char* advance) const {
        DocumentRow r = instalment("NF 1", par, "01", value);
        r.advances = m(advances);
        r.advanceLink = QString::fromLatin1(advance);
        return r;
    }

    QString deductedBy(const char* advance) const {
        return column("D_ANTECIPACAO", "A-0002", QString::fromLatin1(advance)).trimmed();
    }
    QListWidgetItem* listed(const char* advance) const {
        for (int i = 0; i < form->antecipacoes->count(); ++i)
            if (form->antecipacoes->item(i)->text().startsWith(" " + QString::fromLatin1(advance) + " "))
                return form->antecipacoes->item(i);
        return nullptr;
    }
    void setTicked(const char* advance, bool ticked) {
        QListWidgetItem* item = listed(advance);
        ASSERT_TRUE(item) << advance;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    void load(int par = 1) {
        click(form->Limpar);
        typeKey("A-0002", "NF 1", par);
        ASSERT_TRUE(buttons(false, true, true));
        messages->clear();
    }
    // What the advances list of a new document of the supplier offers.
    QStringList offered() {
        click(form->Limpar);
        typeKey("A-0002", "NF 2");
        QStringList out;
        for (int i = 0; i < form->antecipacoes->count(); ++i)
            out << form->antecipacoes->item(i)->text().section(' ', 1, 2);
        return out;
    }
    static QStringList stored(vkd::db::Connection& c) {
        return QStringList{"VKDDOCUM"} + tableRows(c, "VKDDOCUM") + QStringList{"AUDITORI"} + tableRows(c, "AUDITORI");
    }
};

TEST_F(Antecipacao, AnAdvanceNoInstalmentDeductsAnyMoreIsFreeAgain) {
    const struct {
        const char* name;
        bool secondDeducts;  // NF 1/2 (400.00) deducts ADT 3
        std::function<void()> change;
        QPushButton* TT_docum::*button;
        const char* nf1;     // D_MUL of NF 1/1 after the write; nullptr: deleted
        const char* named;   // D_ANTECIPACAO of NF 1/1
        const char* adt1;    // what deducts each advance afterwards
        const char* adt2;
        const char* adt3;
    } cases[] = {
        {"another advance ticked", false, [this] { setTicked("ADT 2", true); }, &TT_docum::Alterar, "50.00", "ADT 2",
         "", "NF 1", ""},
        {"ticked and unticked", false,
         [this] {
             setTicked("ADT 2", true);
             setTicked("ADT 2", false);
         },
         &TT_docum::Alterar, "0.00", "", "", "", ""},
        {"two ticked", false,
         [this] {
             setTicked("ADT 2", true);
             setTicked("ADT 3", true);
         },
         &TT_docum::Alterar, "80.00", "ADT 3", "", "NF 1", "NF 1"},
        // The other instalment keeps the advance it names.
        {"another advance, NF 1/2 deducting", true, [this] { setTicked("ADT 2", true); }, &TT_docum::Alterar,
         "50.00", "ADT 2", "", "NF 1", "NF 1"},
        {"deleted, NF 1/2 deducting", true, [] {}, &TT_docum::Excluir, nullptr, "", "", "", "NF 1"},
        {"the description only", false, [this] { typeInto(form->desc, "DESCRICAO CORRIGIDA"); },
         &TT_docum::Alterar, "100.00", "ADT 1", "NF 1", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM VKDDOCUM WHERE D_FOR = 'A-0002' AND D_DOC IN ('ADT 1', 'ADT 2', 'ADT 3', 'NF 1')");
        insert(advance("ADT 1", "100.00", "NF 1"));
        insert(advance("ADT 2", "50.00"));
        insert(advance("ADT 3", "30.00", c.secondDeducts ? "NF 1" : ""));
        insert(deducting(1, "1000.00", "100.00", "ADT 1"));
        if (c.secondDeducts) insert(deducting(2, "400.00", "30.00", "ADT 3"));

        load();
        c.change();
        click(form->*c.button);
        EXPECT_FALSE(buttons(false, true, true)) << messages->texts().join('|').toStdString();  // written
        if (c.nf1) {
            EXPECT_EQ(money("D_MUL", "A-0002", "NF 1"), m(c.nf1));
            EXPECT_EQ(column("D_ANTECIPACAO", "A-0002", "NF 1").trimmed(), c.named);
        } else {
            EXPECT_EQ(instalments("A-0002", "NF 1"), 1);
        }
        EXPECT_EQ(deductedBy("ADT 1"), c.adt1);
        EXPECT_EQ(deductedBy("ADT 2"), c.adt2);
        EXPECT_EQ(deductedBy("ADT 3"), c.adt3);
        // Every advance deducted by nothing is offered again.
        QStringList free;
        for (const char* a : {"ADT 1", "ADT 2", "ADT 3"})
            if (deductedBy(a).isEmpty()) free << QString::fromLatin1(a);
        EXPECT_EQ(offered(), free);
    }
}

// The loaded instalment shows the advance it deducts now.
TEST_F(Antecipacao, TheInstalmentShowsTheAdvanceItTook) {
    load();
    EXPECT_EQ(form->doc_ant->text(), "Doc: ADT 1");
    setTicked("ADT 2", true);
    click(form->Alterar);
    load();
    EXPECT_EQ(form->mul->Value(), m("50.00"));
    EXPECT_EQ(form->doc_ant->text(), "Doc: ADT 2");
    EXPECT_EQ(form->antecipacoes->count(), 2);  // ADT 1 and ADT 3, free
}

// Another clerk takes ADT 2 for NF 9 after this clerk's list showed it: the
// change is refused with nothing written and the form stays; leaving ADT 2
// out for ADT 3 then frees ADT 1.
TEST_F(Antecipacao, AnAdvanceAnotherClerkTookMeanwhileIsRefused) {
    load();
    ASSERT_TRUE(listed("ADT 2"));
    setTicked("ADT 2", true);
    const QStringList left = whileAnotherUserLeaves(
        database().settings(),
        [this](vkd::db::Connection& other) {
            DocumentRows rows(other);
            DocumentRow nf9 = instalment("NF 9", 1, "01", "200.00");
            nf9.advances = m("50.00");
            nf9.advanceLink = "ADT 2";
            rows.insert(nf9);
            ASSERT_EQ(rows.linkAdvance("001", "A-0002", "ADT 2", "NF 9").rows, 1);
        },
        [](vkd::db::Connection& other) { return stored(other); }, [this] { click(form->Alterar); });
    EXPECT_EQ(messages->texts(), QStringList{kTaken});
    EXPECT_EQ(stored(db()), left);  // as the other clerk left it
    EXPECT_EQ(deductedBy("ADT 1"), "NF 1");
    EXPECT_EQ(deductedBy("ADT 2"), "NF 9");
    ASSERT_TRUE(buttons(false, true, true));  // the form stays as typed

    setTicked("ADT 2", false);
    setTicked("ADT 3", true);
    messages->clear();
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{});
    EXPECT_EQ(money("D_MUL", "A-0002", "NF 1"), m("30.00"));
    EXPECT_EQ(column("D_ANTECIPACAO", "A-0002", "NF 1").trimmed(), "ADT 3");
    EXPECT_EQ(deductedBy("ADT 1"), "");
    EXPECT_EQ(deductedBy("ADT 2"), "NF 9");
    EXPECT_EQ(deductedBy("ADT 3"), "NF 1");
}

}  // namespace
