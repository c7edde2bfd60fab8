// A company switch while a bank is on the registry form.

#include "masterdata/Bancos.h"
#include "masterdata/LookupCallers.h"
#include "masterdata/MasterdataForms.h"
#include "shell/MainWindowFixture.h"

#include <QLineEdit>

namespace {

// Logs in through the main window, loads a bank under company 001 and switches to 002 with the
// form still open. The form must empty itself, and a bank typed afterwards must be read and saved
// under 002.
class BankCompanySwitch : public vkd::test::MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
    }
    void TearDown() override {
        // The look-up callers are reset first, while the main window fixture is still standing.
        vkd::masterdata::LookupCallers::reset();
        MainWindowTest::TearDown();
    }
};

TEST_F(BankCompanySwitch, ClearsTheFormInsteadOfKeepingTheOldCompanysKey) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    auto* form = vkd::shell::FormRegistry::instance().get<TT_bancos>("T_bancos");
    ASSERT_TRUE(form);
    form->show();
    ASSERT_TRUE(vkd::test::activate(form));
    typeInto(form->Ecodi, "237");
    ASSERT_TRUE(form->Alterar->isEnabled());
    EXPECT_EQ(form->loadedCompany(), "001");

    // Setting the text from code does not leave the field, so the exit handler that performs the
    // switch is called directly.
    window->cod_emp->setText("002");
    window->cod_empExit();
    ASSERT_EQ(empresa_cadastros, "002");

    EXPECT_EQ(form->Ecodi->text(), "");
    EXPECT_EQ(form->Edesc->text(), "");
    EXPECT_FALSE(form->Alterar->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());

    // Looked up again, the bank is the new company's.
    ASSERT_TRUE(vkd::test::activate(form));
    typeInto(form->Ecodi, "237");
    EXPECT_EQ(form->loadedCompany(), "002");
    form->Edesc->clear();
    typeInto(form->Edesc, "BANCO CENTRO-SUL DA 002");
    QTest::mouseClick(form->Alterar, Qt::LeftButton);
    // Both companies have a bank 237, so the change must reach the row of 002 and leave the name
    // in 001 as it was.
    EXPECT_EQ(readText("SELECT B_DE FROM VKDBANCO WHERE B_EM = '002' AND B_CO = '237'"), "BANCO CENTRO-SUL DA 002");
    EXPECT_EQ(readText("SELECT B_DE FROM VKDBANCO WHERE B_EM = '001' AND B_CO = '237'"), "BANCO CENTRO-SUL");
}

}  // namespace
