/*
 * Drives the log-in panel of the main window as a user would and checks what is left in the
 * fields, in the global session variables and in the menus. The company, user and password steps
 * run as their fields are left, and Seguir then confirms or refuses the whole. Derived fixtures
 * add a log-off with forms open and an automatic log-in from a configuration file. The session
 * globals are shared state, so tests that make several attempts reset the panel between them.
 */
#include "MainWindowFixture.h"
#include "shell/MainMenu.h"
#include "shell/ShellMessages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vkd::test::MainWindowTest;
namespace M = ShellMessages;

class Login : public MainWindowTest {
protected:
    QWidget* focused() const { return QApplication::focusWidget(); }
    // The state after a log-off: fields, descriptions and user panel empty, and the menu closed.
    // The current company is then three blanks, not an empty string, so a test for emptiness would
    // not recognise it.
    void expectLoggedOut() {
        EXPECT_FALSE(window->loggedIn());
        EXPECT_TRUE(window->login->isVisible());
        for (QLineEdit* f : {static_cast<QLineEdit*>(window->cod_emp), static_cast<QLineEdit*>(window->cod_usu),
                             static_cast<QLineEdit*>(window->senha2)})
            EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
        EXPECT_TRUE(window->des_emp->text().isEmpty());
        EXPECT_TRUE(window->des_usu->text().isEmpty());
        EXPECT_EQ(empresa_atual, "   ");
        EXPECT_FALSE(window->menu().item("menu100")->isEnabled());
        EXPECT_TRUE(window->panel(2)->text().isEmpty());
    }
};

// Leaving the field pads the code to three digits before the lookup, so "1" finds company 001. The
// same exit loads the company's account settings and fills the company list.
TEST_F(Login, CompanyTypedAsOneIsLookedUpAs001) {
    typeInto(window->cod_emp, "1");
    EXPECT_EQ(window->cod_emp->text(), "001");
    EXPECT_EQ(window->des_emp->text(), QStringLiteral("VIAÇÃO ALTO JACARANDÁ LTDA"));
    EXPECT_EQ(empresa_atual, "001");
    EXPECT_EQ(plano_contas, "001");
    EXPECT_EQ(mascara_conta, "9999");
    EXPECT_EQ(window->todas_as_empresas->count(), 3);
    EXPECT_EQ(window->todas_as_empresas->itemText(0), QStringLiteral("001 VIAÇÃO ALTO JACARANDÁ LTDA"));
    EXPECT_EQ(focused(), window->cod_usu);
}

TEST_F(Login, UnknownCompanyLeavesItUnknownAndSeguirRefusesIt) {
    typeInto(window->cod_emp, "1");
    typeInto(window->cod_emp, "9");
    EXPECT_EQ(window->cod_emp->text(), "009");
    EXPECT_TRUE(window->des_emp->text().isEmpty());
    EXPECT_EQ(window->todas_as_empresas->count(), 0);
    // The first lookup set this to 001 and the failed one for 009 leaves it alone, although the
    // description and the list are emptied.
    EXPECT_EQ(empresa_cadastros, "001");
    typeInto(window->cod_usu, "gerente");
    typeInto(window->senha2, "ger123");
    clickSeguir();
    // One text after three field exits and a click: leaving the field with an unknown code is
    // silent, and the refusal is shown once.
    EXPECT_EQ(messages->texts(), QStringList{M::EmpresaNaoEncontrada});
    EXPECT_TRUE(window->cod_emp->text().isEmpty());
    EXPECT_EQ(focused(), window->cod_emp);
    EXPECT_FALSE(window->loggedIn());
}

// The field keeps the padded code, seven letters and three blanks, while usuario_atual holds it
// trimmed. Comparing the two directly would fail for a code shorter than ten.
TEST_F(Login, LowerCaseUserIsUpperCasedAndPaddedToTen) {
    typeInto(window->cod_usu, "gerente");
    EXPECT_EQ(window->cod_usu->text(), "GERENTE   ");
    EXPECT_EQ(window->des_usu->text(), "MARIANA TAVARES DE AZEVEDO");
    EXPECT_EQ(usuario_atual, "GERENTE");
    EXPECT_EQ(direitos_usuario.size(), 160);
}

// The password is upper-cased and filled from the left to ten characters: six typed ones get four
// zeros in front. The stored password has that form, so the completed text is what must match.
TEST_F(Login, ShortPasswordIsLeftFilledWithZeros) {
    typeInto(window->cod_emp, "1");
    typeInto(window->cod_usu, "gerente");
    typeInto(window->senha2, "ger123");
    EXPECT_EQ(window->senha2->text(), "0000GER123");
    clickSeguir();
    EXPECT_TRUE(window->loggedIn());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
}

TEST_F(Login, EnterMovesFromFieldToFieldAndPressesSeguir) {
    vkd::ui::returnFocus(window->cod_emp);
    QTest::keyClicks(window->cod_emp, "2");
    QTest::keyClick(window->cod_emp, Qt::Key_Return);
    EXPECT_EQ(focused(), window->cod_usu);
    EXPECT_EQ(window->cod_emp->text(), "002");
    EXPECT_EQ(window->des_emp->text(), "EXPRESSO MARAVILHA DO SUL LTDA");
    QTest::keyClicks(window->cod_usu, "operador");
    QTest::keyClick(window->cod_usu, Qt::Key_Return);
    QTest::keyClicks(window->senha2, "ope123");
    QTest::keyClick(window->senha2, Qt::Key_Enter, Qt::KeypadModifier);
    // The Return sent below goes to the button, so Enter on the keypad must already have moved the
    // focus there; otherwise the test would press a button the user had not reached.
    ASSERT_EQ(focused(), window->Seguir);
    // Marked as focused, as after Tab.
    EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
    QTest::keyClick(window->Seguir, Qt::Key_Return);
    EXPECT_TRUE(window->loggedIn());
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
}

TEST_F(Login, SuccessOpensTheMenusAndKeepsNoPassword) {
    logIn("2", "operador", "ope123");
    ASSERT_TRUE(window->loggedIn());
    EXPECT_FALSE(window->login->isVisible());
    EXPECT_EQ(window->panel(2)->text(), "OPERADOR  ");
    EXPECT_EQ(almox_atual, "001");
    EXPECT_EQ(empresa_atual, "002");
    // The companies the user may enter, not those that exist: 003 is in the demo data but is not
    // granted to this user.
    EXPECT_EQ(window->userCompanies(), QStringList({"001", "002"}));
    EXPECT_EQ(window->todas_as_empresas->count(), 2);  // reduced to the user's companies
    for (const char* top : {"menu100", "menu200", "menu300", "menu400", "menu500", "menu600", "Ajuda1"})
        EXPECT_TRUE(window->menu().item(top)->isEnabled()) << top;
    EXPECT_TRUE(senha_usuario.isEmpty());
    EXPECT_TRUE(window->senha2->text().isEmpty());
}

// Each refusal with its exact text, in the order the checks run.
TEST_F(Login, EachRefusalShowsItsText) {
    const struct {
        const char* name;
        const char* empresa;
        const char* usuario;
        const char* senha;
        const char* before;  // SQL run before the log-in, or nullptr
        // The complete list for one attempt, in order. A user who is not released causes two
        // texts, so comparing only the last would miss the first.
        QStringList texts;
    } cases[] = {
        {"unknown company", "7", "gerente", "ger123", nullptr, {M::EmpresaNaoEncontrada}},
        {"unknown user", "1", "ninguem", "x", nullptr, {M::UsuarioNaoEncontrado}},
        {"wrong password", "1", "gerente", "ger124", nullptr, {M::SenhaNaoConfere}},
        {"company not among the user's", "3", "operador", "ope123", nullptr, {M::EmpresaNaoAutorizada}},
        {"user not released", "1", "operador", "ope123", "UPDATE USUARIOS SET U_LIB = 'N' WHERE U_COD = 'OPERADOR'",
         {M::UsuarioNaoLiberado, M::UsuarioNaoEncontrado}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the panel before the messages are cleared, so nothing from the previous case is
        // counted in this one.
        window->LimparClick();
        messages->clear();
        if (c.before) exec(c.before);
        logIn(c.empresa, c.usuario, c.senha);
        EXPECT_EQ(messages->texts(), c.texts);
        EXPECT_FALSE(window->loggedIn());
        // Has no WHERE clause, so it releases every user again and later cases start from the same
        // data.
        if (c.before) exec("UPDATE USUARIOS SET U_LIB = 'S'");
    }
}

TEST_F(Login, WrongPasswordEmptiesTheFieldAndKeepsTheRest) {
    logIn("1", "gerente", "ger124");
    EXPECT_EQ(messages->texts(), QStringList{M::SenhaNaoConfere});
    EXPECT_TRUE(window->senha2->text().isEmpty());
    EXPECT_EQ(focused(), window->senha2);
    EXPECT_EQ(window->cod_emp->text(), "001");
    EXPECT_EQ(window->cod_usu->text(), "GERENTE   ");
    messages->clear();
    // Only the password is typed again. The company and user stay as they were, so the second
    // attempt must succeed without their fields being visited.
    typeInto(window->senha2, "ger123");
    clickSeguir();
    EXPECT_TRUE(window->loggedIn());
}

TEST_F(Login, UserBlockedAfterTheUserStepIsRefusedAtSeguir) {
    typeInto(window->cod_emp, "1");
    typeInto(window->cod_usu, "gerente");
    typeInto(window->senha2, "ger123");
    // The block comes after the user step has read the row. Seguir must therefore read the flag
    // again; relying on what the step loaded would let the user in.
    exec("UPDATE USUARIOS SET U_LIB = 'N' WHERE U_COD = 'GERENTE'");
    clickSeguir();
    EXPECT_EQ(messages->texts(), QStringList{M::SenhaBloqueada});
    EXPECT_EQ(M::SenhaBloqueada, "Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada");
    EXPECT_FALSE(window->loggedIn());
}

// Whatever refuses the log-in, the password read by the user step is gone;
// the next attempt reads the user again, so the right password still works.
TEST_F(Login, ARefusedLogInLeavesNoPasswordInMemory) {
    const struct {
        const char* company;
        const char* password;
        // SQL run once the fields are filled and before Seguir, to change the user behind the
        // panel's back.
        const char* meanwhile;
        QString message;
    } cases[] = {
        {"1", "errada", nullptr, M::SenhaNaoConfere},
        {"1", "ger123", "UPDATE USUARIOS SET U_LIB = 'N' WHERE U_COD = 'GERENTE'", M::SenhaBloqueada},
        {"9", "ger123", nullptr, M::EmpresaNaoEncontrada},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Lifts the block an earlier case may have set; with it in force the user step would not
        // load the password checked below.
        exec("UPDATE USUARIOS SET U_LIB = 'S' WHERE U_COD = 'GERENTE'");
        QTest::mouseClick(window->Limpar, Qt::LeftButton);
        typeInto(window->cod_emp, c.company);
        typeInto(window->cod_usu, "gerente");
        ASSERT_EQ(senha_usuario, "0000GER123");  // held between the steps
        typeInto(window->senha2, c.password);
        if (c.meanwhile) exec(c.meanwhile);
        messages->clear();
        clickSeguir();
        EXPECT_EQ(messages->texts(), QStringList{c.message});
        EXPECT_FALSE(window->loggedIn());
        EXPECT_TRUE(senha_usuario.isEmpty());
    }
    // The last refusal emptied the company, so it is typed again with the password. The user field
    // is not visited, which makes Seguir itself reload the user whose password was dropped.
    typeInto(window->cod_emp, "1");
    typeInto(window->senha2, "ger123");
    clickSeguir();
    EXPECT_TRUE(window->loggedIn());
    EXPECT_TRUE(senha_usuario.isEmpty());
}

// Unlike a wrong password, which empties one field, a company the user lacks ends in a full
// log-off with the focus back on the first field.
TEST_F(Login, UserWithoutTheCompanyIsLoggedOffWithEveryFieldCleared) {
    logIn("3", "operador", "ope123");
    EXPECT_EQ(messages->texts(), QStringList{M::EmpresaNaoAutorizada});
    expectLoggedOut();
    EXPECT_TRUE(senha_usuario.isEmpty());
    EXPECT_EQ(focused(), window->cod_emp);
}

TEST_F(Login, OlderDatabasesKeepTheRightsInU_SI3) {
    exec("ALTER TABLE USUARIOS RENAME COLUMN U_SI03 TO U_SI3");
    // A value of two characters cannot be mistaken for the 160 of the demo data, so finding it
    // proves that the renamed column was read.
    exec("UPDATE USUARIOS SET U_SI3 = '10' WHERE U_COD = 'GERENTE'");
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    EXPECT_EQ(direitos_usuario, "10");
}

TEST_F(Login, FimClosesTheProgram) {
    QTest::mouseClick(window->Fim, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(db().isConnected());
}

// --- Log-off --------------------------------------------------------------

class FakeForm : public QDialog {};

class LogOff : public Login {
protected:
    void registerForms() override {
        Login::registerForms();
        vkd::shell::FormRegistry::instance().add("T_bancos", vkd::shell::FormRegistry::Lifetime::WholeRun,
                                                 [] { return new FakeForm; });
    }
};

TEST_F(LogOff, ClosesEveryFormAndReturnsToTheLogInPanel) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    window->menu().item("menu101")->trigger();
    // A guarded pointer, because the log-off may delete the form; the check afterwards accepts
    // either a deleted form or a hidden one.
    QPointer<QWidget> bancos = vkd::shell::FormRegistry::instance().existing("T_bancos");
    ASSERT_TRUE(bancos && bancos->isVisible());
    // It has no parent and is not in the registry, so the log-off can find it only among the
    // application's top-level windows.
    QWidget stray;  // a window of the program opened some other way
    stray.show();

    window->menu().byHandler("LimparClick")->trigger();

    EXPECT_TRUE(!bancos || !bancos->isVisible());
    EXPECT_FALSE(stray.isVisible());
    expectLoggedOut();
    EXPECT_FALSE(window->menu().item("menu101")->isEnabled());
    EXPECT_TRUE(window->menu().item("Ajuda1")->isEnabled());
    // The next user gets a fresh form, nothing the previous one left in it.
    EXPECT_EQ(vkd::shell::FormRegistry::instance().existing("T_bancos"), nullptr);
}

// --- Automatic log-in -------------------------------------------------------

class AutomaticLogin : public Login {
protected:
    // The configuration must be loaded before the window is first shown, since the automatic
    // log-in runs as part of that showing. The path is set before the file is written because
    // writeIni uses it.
    void beforeShow() override {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("VKD.INI");
        writeIni(password());
        ASSERT_TRUE(window->loadConfiguration({ini, dir.filePath("chave")}));
    }
    // Lets a derived fixture change only the password written. It is called from SetUp, not from a
    // constructor, so the override is in effect.
    virtual QString password() const { return "ger123"; }
    void writeIni(const QString& senha) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("[DataBase]\nProtocolo=SQLITE\nBanco_de_Dados=x.db\n[Login]\nempresa=002\nusuario=gerente\nsenha=%1\n")
                    .arg(senha)
                    .toUtf8());
    }
    // What the window system does when the user comes back from another window.
    void comeBackFromAnotherWindow() {
        // Showing a second form takes the activation away; closing it and activating the main
        // window gives that window a real activation event.
        vkd::test::TestForm other;
        ASSERT_TRUE(other.showActive());
        other.close();
        ASSERT_TRUE(vkd::test::activate(window.get()));
    }

    QTemporaryDir dir;
    QString ini;
};

TEST_F(AutomaticLogin, LogsInAtStartAndAgainAfterALogOff) {
    EXPECT_TRUE(window->loggedIn());
    EXPECT_EQ(empresa_atual, "002");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();

    // The log-off itself must not log in again, or the user could never leave. The next attempt
    // waits until the window is activated once more.
    window->LimparClick();
    EXPECT_FALSE(window->loggedIn());
    comeBackFromAnotherWindow();
    EXPECT_TRUE(window->loggedIn());
    EXPECT_TRUE(senha_usuario.isEmpty());
}

class RefusedAutomaticLogin : public AutomaticLogin {
protected:
    QString password() const override { return "errada"; }
};

TEST_F(RefusedAutomaticLogin, IsTriedOnceAndNotRepeated) {
    EXPECT_FALSE(window->loggedIn());
    EXPECT_EQ(messages->texts(), QStringList{M::SenhaNaoConfere});
    comeBackFromAnotherWindow();
    comeBackFromAnotherWindow();
    // Still the one text from the start: two returns to the window caused no new attempt, so a
    // wrong stored password does not nag the user.
    EXPECT_EQ(messages->texts().size(), 1);
    // The user may still log in by hand.
    typeInto(window->senha2, "ger123");
    clickSeguir();
    EXPECT_TRUE(window->loggedIn());
}

}  // namespace
