// Other values (additions and discounts): the registry and its look-up.

#include "MasterdataFixture.h"
#include "masterdata/u_cad_valores.h"
#include "shell/CharEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupForm;

// Seeds two plans, three accounts and two value records, then shows the form. The tests type into
// the form as a user would and read VKDVALORES back through value().
class OtherValues : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        // A skip or failure inside the base SetUp returns only from that call, so it has to be
        // checked here before any row is written.
        if (IsSkipped() || HasFatalFailure()) return;
        row("CTBPLANO", {{"PC_CO", "001"}, {"PC_DE", "PLANO PADRÃO"}});
        row("CTBPLANO", {{"PC_CO", "002"}, {"PC_DE", "PLANO GERENCIAL"}});
        // Account 4000, with C_LA "1", is the one refused for postings below; "0" is accepted.
        // Code 4010 exists only in plan 002 and 4104 only in 001, which lets a test tell which
        // plan was searched.
        for (const auto& [plan, code, analytic] :
             {std::tuple{"001", "4000", "1"}, {"001", "4104", "0"}, {"002", "4010", "0"}})
            row("CTBCONTA", {{"C_PC", plan}, {"C_CO", code}, {"C_LA", analytic}, {"C_DE", "CONTA"}});
        row("VKDVALORES", {{"V_COD", "0001"}, {"V_DES", "MULTA POR ATRASO"}, {"V_TIP", 0}, {"V_PCO", "001"},
                           {"V_CON", "4104"}, {"V_FOR", 1}, {"V_SINAL", "X"}, {"V_NAT", 6}});
        row("VKDVALORES", {{"V_COD", "0002"}, {"V_DES", "DESCONTO OBTIDO"}, {"V_TIP", 1}, {"V_PCO", "001"},
                           {"V_CON", "4104"}, {"V_FOR", 0}, {"V_SINAL", "C"}, {"V_NAT", 5}});
        form = std::make_unique<TT_cad_valores>();
        showActive(*form);
    }
    void TearDown() override {
        // The form goes first, while what the base class set up still exists.
        form.reset();
        MasterdataTest::TearDown();
    }
    QString value(const QString& column, const QString& code) {
        // A column name cannot be a bound parameter, so it is joined into the text; the code is
        // bound.
        return readText("SELECT " + column + " FROM VKDVALORES WHERE V_COD = :C", {{"C", code}});
    }
    std::unique_ptr<TT_cad_valores> form;
};

TEST_F(OtherValues, ListPositionsAndTheSignsLetterAreStoredAndShownAgain) {
    typeInto(form->cod, "11");
    EXPECT_EQ(form->cod->text(), "0011");
    EXPECT_TRUE(form->Incluir->isEnabled());
    typeInto(form->des, "JUROS DE EMPRESTIMO");
    form->tip->setCurrentIndex(0);
    typeInto(form->pco, "2");
    typeInto(form->con, "4010");
    form->forma->setCurrentIndex(2);
    form->sinal->setCurrentText("Credora");
    // The text's own number is not what is stored: "0011 JUROS SOBRE EMPRESTIMOS" is kept as list
    // position 8.
    form->nat->setCurrentText("0011 JUROS SOBRE EMPRESTIMOS");
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Você Confirma a Inclusão ?"});
    const std::vector<std::pair<QString, QString>> expected = {
        {"V_DES", "JUROS DE EMPRESTIMO"}, {"V_TIP", "0"}, {"V_PCO", "002"}, {"V_CON", "4010"},
        {"V_FOR", "2"},                   {"V_SINAL", "C"}, {"V_NAT", "8"}};
    for (const auto& [column, stored] : expected) EXPECT_EQ(value(column, "0011"), stored) << column.toStdString();
    // Cleared: kind, nature and form back to their first items; the sign kept.
    EXPECT_EQ(form->cod->text(), "");
    EXPECT_EQ(form->nat->currentIndex(), 0);
    EXPECT_EQ(form->forma->currentText(), "Inclusão");
    EXPECT_EQ(form->sinal->currentText(), "Credora");

    // Typing the code again loads the new record, so the stored 8 and 2 must turn back into the
    // same texts.
    typeInto(form->cod, "11");
    EXPECT_EQ(form->nat->currentText(), "0011 JUROS SOBRE EMPRESTIMOS");
    EXPECT_EQ(form->forma->currentText(), "Ambas");
    EXPECT_TRUE(form->Alterar->isEnabled());
    typeInto(form->cod, "1");
    EXPECT_EQ(form->sinal->currentText(), "Credora");  // a stored "X" is no debit
    EXPECT_EQ(form->nat->currentText(), "0006 MULTAS");
}

TEST_F(OtherValues, LeavingThePlanChecksItAndKeepsAChangedPlan) {
    typeInto(form->cod, "1");
    typeInto(form->des, "MULTA CONTRATUAL");
    // No plan 009 is seeded, so leaving the field reports it, empties it and takes the focus back.
    typeInto(form->pco, "9");
    EXPECT_EQ(messages->texts(), QStringList{"Plano de Contas não encontrado !"});
    EXPECT_EQ(form->pco->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), form->pco);
    typeInto(form->pco, "2");
    EXPECT_EQ(form->des->text(), "MULTA CONTRATUAL");  // the record is not read again
    // 4010 is accepted only if the account is sought in the newly typed plan 002, not in the
    // stored 001.
    typeInto(form->con, "4010");
    click(form->Alterar);
    EXPECT_EQ(value("V_PCO", "0001"), "002");
    EXPECT_EQ(value("V_CON", "0001"), "4010");
    EXPECT_EQ(value("V_DES", "0001"), "MULTA CONTRATUAL");
}

TEST_F(OtherValues, TheAccountIsCheckedAgainstTheFormsPlanOrTheCompanysPlan) {
    typeInto(form->cod, "2");
    struct Case {
        const char* plan;
        const char* account;
        QString message;  // empty: accepted
    };
    // Each row pairs a plan on the form with an account: 4104 is refused under 002 because it
    // belongs to 001, yet accepted with no plan on the form.
    const Case cases[] = {
        {"002", "4010", ""},
        {"002", "4104", "Conta Contabil não encontrada"},
        {"", "4104", ""},  // plano_contas is "001"
        {"001", "4000", "Conta Contabil não permite Lançamento"},
    };
    for (const Case& c : cases) {
        // Set directly instead of typed, so that the messages compared below come from the
        // account's check.
        form->pco->setText(c.plan);
        messages->clear();
        typeInto(form->con, c.account);
        EXPECT_EQ(messages->texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.account;
        EXPECT_EQ(form->con->text(), c.message.isEmpty() ? QString(c.account) : QString()) << c.account;
    }
}

TEST_F(OtherValues, TheLookUpReturnsTheCode) {
    // The handler has to be in place before the click that opens the look-up.
    whenLookupOpens([](LookupForm& l) {
        EXPECT_EQ(l.model().rows(), 2);
        chooseAndOk(l, 1, "DESCONTO OBTIDO");
    });
    click(form->BitBtn2);
    // The form must be the active window again before its focus can be checked.
    ASSERT_TRUE(activate(form.get()));
    EXPECT_EQ(form->cod->text(), "0002");
    EXPECT_EQ(form->tip->currentText(), "Desconto");
    EXPECT_EQ(QApplication::focusWidget(), form->des);
    messages->answer(vkd::ui::Answer::Ok);
    click(form->Excluir);
    // Two records were seeded, so one remaining means that just the chosen one was deleted.
    EXPECT_EQ(countRows("VKDVALORES"), 1);
}

}  // namespace
