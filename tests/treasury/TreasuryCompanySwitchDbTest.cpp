// The company list of the treasury entry forms, used as a user does it with
// the manager logged in: a switch from the list reads the new company's
// cheque settings, and a switch the main window refuses leaves the list on
// the company still in use, there and on the balances and revenue forms.

#include "masterdata/LoggedInFixture.h"

#include "platform/ui/Form.h"
#include "platform/db/Query.h"
#include "revenues/RevenueForms.h"
#include "shell/CurrencyEdit.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/ShellMessages.h"
#include "treasury/Cheque.h"
#include "treasury/ChequePrint.h"
#include "treasury/TreasuryForms.h"

#include <QComboBox>

namespace {

using namespace vkd::test;

class TreasuryCompanySwitch : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerTreasuryForms();
        registerRevenueForms();
    }

    void execute(const char* sql) const {
        vkd::db::Query q(db());
        q.setSql(QString::fromUtf8(sql));
        q.execute();
    }
    static void chooseCompany(QComboBox* list, const char* company) {
        const int i = list->findText(QString::fromLatin1(company), Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << company;
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
};

TEST_F(TreasuryCompanySwitch, TheChequeFormTakesTheChosenCompanysChequeSettings) {
    // The same cheque parameters under both companies but for the settlement
    // and the printer: 001 neither settles nor prints on the device, 002
    // does both, on COM2.
    execute("UPDATE CTBPARA2 SET BAIXA2 = 'N', C_NOR = 'C', C_CON = 'COM1' WHERE C_COD = '001'");
    execute("UPDATE CTBPARA2 SET BAIXA2 = 'S', C_NOR = 'B', C_CON = 'COM2' WHERE C_COD = '002'");
    auto* form = open<TT_cheque>("T_cheque");
    ASSERT_TRUE(form);
    ASSERT_FALSE(form->settles());
    ASSERT_TRUE(form->valor->isEnabled());
    ASSERT_FALSE(form->printed().chequePrinter);

    chooseCompany(form->todas_as_empresas, "002");

    EXPECT_EQ(empresa_atual.str(), "002");
    EXPECT_TRUE(form->settles());
    EXPECT_FALSE(form->valor->isEnabled());  // with settlement, the instalments' sum
    EXPECT_TRUE(form->printed().chequePrinter);
    EXPECT_EQ(form->printed().port, "COM2");

    // And back: the first company's settings again.
    chooseCompany(form->todas_as_empresas, "001");
    EXPECT_FALSE(form->settles());
    EXPECT_TRUE(form->valor->isEnabled());
    EXPECT_EQ(form->printed().port, "COM1");
}

TEST_F(TreasuryCompanySwitch, ARefusedSwitchLeavesTheListOnTheCompanyInUse) {
    // Another user removed company 002 after this one logged in: the main
    // window refuses the switch to it.
    for (const char* instance : {"T_cheque", "T_chequeT", "T_chequeA", "T_transf", "T_transf_multiplas", "T_caixa",
                                 "T_saldo", "T_receitas", "T_receita2", "T_rec", "T_recebives"}) {
        SCOPED_TRACE(instance);
        execute("DELETE FROM CTBEMPR2 WHERE E_CO = '002'");
        auto* form = open<vkd::ui::Form>(instance);
        ASSERT_TRUE(form);
        auto* list = form->findChild<QComboBox*>(QStringLiteral("todas_as_empresas"));
        ASSERT_TRUE(list);
        messages->clear();

        chooseCompany(list, "002");

        EXPECT_EQ(messages->texts(), QStringList{ShellMessages::EmpresaNaoEncontrada});
        EXPECT_EQ(empresa_atual.str(), "001");
        EXPECT_EQ(list->currentText().left(3), "001");
        form->close();
    }
}

}  // namespace
