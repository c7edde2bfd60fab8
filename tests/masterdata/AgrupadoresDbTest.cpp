// Bank groupers and account groupers.

#include "MasterdataFixture.h"
#include "masterdata/agrupador.h"
#include "masterdata/u_cad_agrupador.h"
#include "shell/CharEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// Drives the two grouper forms as a user would, typing codes and clicking buttons, then reads the
// tables back to see what was written. Every test starts from one bank grouper and two account
// groupers. An answer queued in messages serves a single question, so a later click in the same
// test is accepted without queueing another.
class Groupers : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // tested here before rows are written.
        if (IsSkipped() || HasFatalFailure()) return;
        row("VKDAGRUP", {{"A_COD", "001"}, {"A_DES", "BANCOS OFICIAIS"}});
        row("VKDAGRUPACONTAS", {{"AC_COD", "00100"}, {"AC_DES", "RECEITAS"}});
        row("VKDAGRUPACONTAS", {{"AC_COD", "00300"}, {"AC_DES", "DESPESAS"}});
    }
};

TEST_F(Groupers, BankGroupersFollowTheLifeCycleAndADeclinedQuestionClears) {
    TT_agrupador form;
    showActive(form);
    typeInto(form.Ecodi, "2");
    EXPECT_EQ(form.Ecodi->text(), "002");
    EXPECT_TRUE(form.Incluir->isEnabled());
    typeInto(form.Edesc, "BANCOS PRIVADOS");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form.Incluir);
    EXPECT_EQ(countRows("VKDAGRUP"), 1);
    EXPECT_EQ(form.Edesc->text(), "");

    // The Cancel was used up by the first question and the form was emptied, so both fields are
    // typed again and this inclusion goes through.
    typeInto(form.Ecodi, "2");
    typeInto(form.Edesc, "BANCOS PRIVADOS");
    click(form.Incluir);
    EXPECT_EQ(readText("SELECT A_DES FROM VKDAGRUP WHERE A_COD = '002'"), "BANCOS PRIVADOS");

    row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_AGR", "002"}});
    typeInto(form.Ecodi, "2");
    EXPECT_TRUE(form.Alterar->isEnabled());
    click(form.Excluir);
    EXPECT_EQ(countRows("VKDAGRUP", "A_COD = '002'"), 0);
    EXPECT_EQ(readText("SELECT B_AGR FROM VKDBANCO"), "002");  // banks keep the code
}

TEST_F(Groupers, TheBankGrouperLookupOpensWithF2) {
    TT_agrupador form;
    showActive(form);
    // The handler is set before the key that opens the look-up. The number is the column matched:
    // 1 finds the row by description, 0 by code.
    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 1, "BANCOS OFICIAIS"); });
    vkd::ui::returnFocus(form.Ecodi);
    QTest::keyClick(form.Ecodi, Qt::Key_F2);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.Ecodi->text(), "001");
    EXPECT_EQ(form.Edesc->text(), "BANCOS OFICIAIS");
    EXPECT_TRUE(form.Alterar->isEnabled());
    typeInto(form.Edesc, "BANCOS PÚBLICOS");
    click(form.Alterar);
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(readText("SELECT A_DES FROM VKDAGRUP WHERE A_COD = '001'"), "BANCOS PÚBLICOS");
}

TEST_F(Groupers, AccountGroupersAreTheThreeDigitsTypedFollowedBy00) {
    TT_agrupador_contas form;
    showActive(form);
    typeInto(form.Ecodi, "5");
    EXPECT_EQ(form.Ecodi->text(), "005");
    typeInto(form.Edesc, "INVESTIMENTOS");
    messages->answer(vkd::ui::Answer::Cancel);
    click(form.Incluir);
    EXPECT_EQ(countRows("VKDAGRUPACONTAS"), 2);
    EXPECT_EQ(form.Edesc->text(), "INVESTIMENTOS");  // a declined inclusion keeps the form
    // The form still holds 005, so a second click is enough; the key written is 005 followed by
    // 00.
    click(form.Incluir);
    EXPECT_EQ(readText("SELECT AC_DES FROM VKDAGRUPACONTAS WHERE AC_COD = '00500'"), "INVESTIMENTOS");
}

TEST_F(Groupers, TheAccountGrouperLookupGivesTheFirstThreeCharacters) {
    TT_agrupador_contas form;
    showActive(form);
    // 00300 comes back to the form as 003, and the later delete must turn it into 00300 again.
    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 0, "00300"); });
    click(form.BitBtn2);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(form.Ecodi->text(), "003");
    EXPECT_EQ(form.Edesc->text(), "DESPESAS");
    EXPECT_TRUE(form.Excluir->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form.Edesc);
    messages->answer(vkd::ui::Answer::Cancel);
    click(form.Excluir);
    EXPECT_EQ(form.Ecodi->text(), "003");  // kept
    click(form.Excluir);
    EXPECT_EQ(countRows("VKDAGRUPACONTAS", "AC_COD = '00300'"), 0);
}

}  // namespace
