// The client registry of the registry company and its look-up by letter.

#include "MasterdataFixture.h"
#include "masterdata/C_clientes.h"
#include "masterdata/con_clientes.h"
#include "platform/ui/MaskedEdit.h"

#include <QComboBox>
#include <QTabBar>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// Shows the client form over clients of two registry companies and checks how a typed code is
// completed, loaded, written and looked up. A code is a letter, a hyphen and four digits, and
// empresa_cadastros decides whose clients are read, so one code can name different clients.
class Clients : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Letter C has C-0001 in company 001 and C-0005 in company 002, so the number proposed
        // next shows which company was read.
        for (const auto& [company, code, name] :
             {std::tuple{"001", "A-0001", "AGENCIA CENTRAL"}, {"001", "C-0001", "COLEGIO SAO JOAQUIM"},
              {"001", "M-0001", "METALURGICA SANTA RITA"}, {"001", "N-0003", "NAVEGACAO DO SUL"},
              {"001", "T-0001", "TURISMO SERRA AZUL"}, {"002", "C-0005", "CLUBE DOS BANCARIOS"},
              {"002", "P-0001", "PREFEITURA DE ITAIPU"}})
            row("RECCLIEN", {{"C_EMP", company}, {"C_COD", code}, {"C_NOM", name}});
        form = std::make_unique<TT_cad_clientes>();
        showActive(*form);
    }
    void TearDown() override {
        form.reset();
        MasterdataTest::TearDown();
    }
    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }
    QString client(const QString& column, const QString& company, const QString& code) {
        return readText("SELECT " + column + " FROM RECCLIEN WHERE C_EMP = :E AND C_COD = :C",
                        {{"E", company}, {"C", code}});
    }

    std::unique_ptr<TT_cad_clientes> form;
};

TEST_F(Clients, TheLetterAloneProposesTheNextNumberOfTheRegistryCompany) {
    struct Case {
        const char* company;
        const char* typed;
        const char* code;
    };
    // A letter alone gets the last number of that letter plus one: C-0005 in company 002 gives
    // C-0006, although it is the only C there. With no client of the letter, as for D or for
    // company 003, numbering starts at 0001. A number typed by the user is only padded, so C-12
    // becomes C-0012.
    const Case cases[] = {
        {"001", "C", "C-0002"}, {"002", "C", "C-0006"}, {"001", "D", "D-0001"},
        {"003", "C", "C-0001"}, {"001", "C-12", "C-0012"},
    };
    for (const Case& c : cases) {
        // Set directly, without a company switch, so the form has to read it anew each time a code
        // is typed.
        empresa_cadastros = c.company;
        typeInto(form->Ecodi, c.typed);
        EXPECT_EQ(form->Ecodi->text(), c.code) << c.company << " " << c.typed;
        EXPECT_TRUE(buttons(true, false, false)) << c.company << " " << c.typed;
    }
    // Under another registry company the same code is another client.
    empresa_cadastros = "002";
    // The small letter is raised and the 5 padded, giving C-0005.
    typeInto(form->Ecodi, "c-5");
    EXPECT_EQ(form->Edesc->text(), "CLUBE DOS BANCARIOS");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(form->loadedCompany(), "002");
}

TEST_F(Clients, ACodeWithoutItsLetterReadsNothing) {
    // A client is loaded first so that the buttons are on; seeing them off at the end then means
    // the incomplete code turned them off.
    typeInto(form->Ecodi, "M-1");
    ASSERT_TRUE(buttons(false, true, true));
    vkd::ui::returnFocus(form->Ecodi);
    form->Ecodi->setText(QString());
    // Typing starts at the letter's place: a blank there, then the digits.
    QTest::keyClicks(form->Ecodi, " 12");
    QTest::keyClick(form->Ecodi, Qt::Key_Tab);
    // Without a letter the code is not completed: the digits stay in the first two of their four
    // places, with no zeros added.
    EXPECT_EQ(form->Ecodi->text(), " -12  ");
    EXPECT_TRUE(buttons(false, false, false));
}

TEST_F(Clients, IncludeAsksAndKeepsTheFormWhenDeclinedThenWritesEveryColumn) {
    typeInto(form->Ecodi, "R");
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
    typeInto(form->Edesc, "RODOVIARIA NOVA ERA");
    typeInto(form->en, "AV. DAS NACOES 500");
    typeInto(form->ba, "CENTRO");
    typeInto(form->ci, "PETROPOLIS");
    typeInto(form->cep, "25610000");
    form->uf->setEditText("RIO DE JANEIRO");
    typeInto(form->te, "0024-222-1234");
    typeInto(form->ct, "SR. ALMEIDA");
    typeInto(form->cg, "41526374000122");
    // Unlike the bank form, this one keeps everything after a refusal, so the next click includes
    // the client without typing it again.
    messages->answer(vkd::ui::Answer::Cancel);
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Você Confirma a Inclusão ?"});
    EXPECT_EQ(countRows("RECCLIEN", "C_COD = 'R-0001'"), 0);
    EXPECT_EQ(form->Edesc->text(), "RODOVIARIA NOVA ERA");  // kept
    EXPECT_TRUE(buttons(true, false, false));

    messages->answer(vkd::ui::Answer::Ok);
    click(form->Incluir);
    // The 14 digits of C_CGC are stored with their punctuation, while the postal code is stored as
    // plain digits. The field never typed is expected as an empty text.
    const std::vector<std::pair<QString, QString>> expected = {
        {"C_NOM", "RODOVIARIA NOVA ERA"}, {"C_END", "AV. DAS NACOES 500"}, {"C_BAI", "CENTRO"},
        {"C_CID", "PETROPOLIS"},          {"C_CEP", "25610000"},           {"C_EST", "RIO DE JANEIRO"},
        {"C_TEL", "0024-222-1234"},       {"C_CON", "SR. ALMEIDA"},        {"C_CGC", "41.526.374/0001-22"},
        {"C_IES", ""}};
    for (const auto& [column, value] : expected)
        EXPECT_EQ(client(column, "001", "R-0001"), value) << column.toStdString();
    // An empty code still shows the hyphen and blanks of its mask, so it never reads as an empty
    // string.
    EXPECT_EQ(form->Ecodi->text(), " -    ");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_TRUE(buttons(false, false, false));

    // Loaded back, changed, deleted.
    typeInto(form->Ecodi, "R-1");
    EXPECT_EQ(form->cg->text(), "41.526.374/0001-22");
    EXPECT_EQ(form->uf->currentText(), "RIO DE JANEIRO");
    typeInto(form->ct, "SRA. BEATRIZ");
    click(form->Alterar);
    EXPECT_EQ(client("C_CON", "001", "R-0001"), "SRA. BEATRIZ");
    typeInto(form->Ecodi, "R-1");
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Excluir);
    EXPECT_EQ(countRows("RECCLIEN", "C_COD = 'R-0001'"), 0);
}

TEST_F(Clients, ANewCodeEmptiesOnlyTheName) {
    typeInto(form->Ecodi, "T-1");
    // T-0001 is loaded and the letter alone proposes T-0002; the old name must not pass to the new
    // client.
    typeInto(form->Ecodi, "T");
    EXPECT_EQ(form->Ecodi->text(), "T-0002");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
    EXPECT_TRUE(buttons(true, false, false));
}

TEST_F(Clients, TheLookUpListsFromTheTabsLetterOnAndReturnsTheCode) {
    QStringList first, fromM;
    whenLookupOpens([&](LookupForm& l) {
        // BitBtn2 opens the client look-up, so the cast gives access to its letter tabs.
        auto& lookup = static_cast<TT_con_cliente&>(l);
        EXPECT_EQ(lookup.TabSet1->currentIndex(), 0);
        for (int r = 0; r < l.model().rows(); ++r) first << l.model().cellText(r, 0);
        lookup.TabSet1->setCurrentIndex(12);  // "M"
        // Changing the tab has already refilled the list. It starts at M and runs on to the end,
        // so N and T remain while A and C drop out; clients of company 002 appear in neither list.
        for (int r = 0; r < l.model().rows(); ++r) fromM << l.model().cellText(r, 0);
        chooseAndOk(l, 0, "N-0003");
    });
    click(form->BitBtn2);
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(first, (QStringList{"A-0001", "C-0001", "M-0001", "N-0003", "T-0001"}));
    EXPECT_EQ(fromM, (QStringList{"M-0001", "N-0003", "T-0001"}));
    EXPECT_EQ(form->Ecodi->text(), "N-0003");
    EXPECT_EQ(form->Edesc->text(), "NAVEGACAO DO SUL");
    EXPECT_TRUE(buttons(false, true, true));
    EXPECT_EQ(QApplication::focusWidget(), form->Edesc);
}

}  // namespace
