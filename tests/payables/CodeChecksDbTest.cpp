// The account and bank checks that the payables forms run when their code
// fields are left, logged in into company 001.

#include "masterdata/LoggedInFixture.h"
#include "payables/CodeChecks.h"
#include "payables/PayablesTexts.h"

namespace vkd::test {
namespace {

namespace texts = payables::texts;
using payables::checkBank;
using payables::checkExpenseAccount;

// Seeds five accounts and three banks, then runs the checks on their codes and compares the
// description or refusal that comes back. SetUp writes the rows after the base login, and the
// tests only read them. The accounts differ in type, kind or company, so a refusal can be traced
// to the column that caused it.
class CodeChecks : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from that function, so
        // without this test the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        account("001", "9301", "3", "A", "DESPESA ANALITICA");
        account("001", "9300", "3", "S", "DESPESA SINTETICA");
        account("001", "9302", "3", "T", "DESPESA DE OUTRO TIPO");
        account("001", "9101", "1", "A", "RECEITA");
        account("002", "9401", "3", "A", "DESPESA DE 002");
        bank("901", "", "BANCO LIVRE");
        bank("902", "002", "BANCO DE 002");
        // The trailing blank is deliberate: 903 must still count as company 001's own bank.
        bank("903", "001 ", "BANCO DE 001");
    }
    void account(const char* company, const char* code, const char* type, const char* kind, const char* name) {
        row("VKDCONTA", {{"C_EM", company}, {"C_CO", code}, {"C_DE", name}, {"C_TIPO", type}, {"C_SIN_ANA", kind}});
    }
    // B_EM is 001 even for the bank held by 002, so only B_CTB2 can cause the refusal.
    void bank(const char* code, const char* owner, const char* name) {
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", code}, {"B_DE", name}, {"B_CTB2", owner}});
    }
};

TEST_F(CodeChecks, ExpenseAccountsUnderBothRules) {
    const payables::ExpenseAccountRule analytic{texts::contaNaoDespesa};
    // This rule takes 9302, of kind T, and 9401, of company 002, but still refuses the synthetic
    // 9300.
    const payables::ExpenseAccountRule notSynthetic{texts::contaNaoDespesaNf, false, false};
    struct Case {
        const char* code;
        // Held by reference, so both rules must be declared before the table and outlive it.
        const payables::ExpenseAccountRule& rule;
        QString description;
        QString refusal;
    };
    const Case cases[] = {
        {"9301", analytic, "DESPESA ANALITICA", {}},
        {"9300", analytic, {}, texts::contaNaoDespesa},
        {"9302", analytic, {}, texts::contaNaoDespesa},
        {"9101", analytic, {}, texts::contaNaoDespesa},
        {"9999", analytic, {}, texts::contaNaoEncontrada},
        {"9401", analytic, {}, texts::contaNaoEncontrada},  // another company's chart
        {"9302", notSynthetic, "DESPESA DE OUTRO TIPO", {}},
        {"9300", notSynthetic, {}, texts::contaNaoDespesaNf},
        {"9401", notSynthetic, "DESPESA DE 002", {}},
    };
    for (const Case& c : cases) {
        const payables::CodeCheck got = checkExpenseAccount(c.code, c.rule);
        // Both fields are compared in each case: an accepted code must carry no refusal, and a
        // refused one no description.
        EXPECT_EQ(got.description, c.description) << c.code;
        EXPECT_EQ(got.refusal, c.refusal) << c.code;
    }
}

TEST_F(CodeChecks, BanksReservedForAnotherCompanyAreRefused) {
    EXPECT_EQ(checkBank("901").description, "BANCO LIVRE");
    EXPECT_EQ(checkBank("903").description, "BANCO DE 001");
    EXPECT_EQ(checkBank("902").refusal, texts::bancoExclusivo("002"));
    // The same bank that was refused just above is accepted once the second argument is true.
    EXPECT_EQ(checkBank("902", true).description, "BANCO DE 002");
    EXPECT_EQ(checkBank("998").refusal, texts::bancoNaoEncontrado);
}

}  // namespace
}  // namespace vkd::test
