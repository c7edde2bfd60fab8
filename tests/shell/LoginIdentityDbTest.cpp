#include "MainWindowFixture.h"
#include "platform/db/Transaction.h"
#include "shell/MainMenu.h"
#include "shell/ShellMessages.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <stdexcept>

// "Seguir" confirms one identity: the user the user step loaded for the code
// the field holds, with the password completed at confirmation. Alt+S
// presses it without leaving the field being typed in.

namespace {

using vkd::test::MainWindowTest;
namespace M = ShellMessages;

class LoginIdentity : public MainWindowTest {
protected:
    // Puts the focus into `field` and types over it, without leaving it.
    static void typeOver(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        QTest::keyClicks(field, text);
    }
    // Alt+S with the focus where it is.
    void altS() {
        QSignalSpy pressed(window->Seguir, &QAbstractButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(pressed.wait(2000));
    }
    // The audit user of a write now, or "" when the trail refuses it.
    QString auditUser() {
        try {
            vkd::db::Transaction tx;
            window->Gravar_Auditoria("ESTALMOX", op_alteracao, "UPDATE ESTALMOX SET A_NO = A_NO");
            tx.commit();
        } catch (const std::logic_error&) {
            return {};
        }
        return readText("SELECT A_USU FROM AUDITORI");
    }
    void expectRefused(const QStringList& texts) {
        EXPECT_EQ(messages->texts(), texts);
        EXPECT_FALSE(window->loggedIn());
        EXPECT_TRUE(window->login->isVisible());
        EXPECT_TRUE(window->panel(2)->text().isEmpty());
        EXPECT_TRUE(window->loggedUser().isEmpty());
        EXPECT_EQ(auditUser(), "");
        EXPECT_EQ(countRows("AUDITORI"), 0);
    }
};

// The steps of the fault: each user typed last and confirmed with Alt+S,
// without leaving the field.
TEST_F(LoginIdentity, AltSConfirmsTheUserTypedLastOrNobody) {
    struct Case {
        const char* name;
        const char* before;  // SQL, or nullptr
        const char* empresa;
        const char* firstUser;
        const char* senha;
        const char* lastUser;
        QStringList texts;
    };
    const Case cases[] = {
        // OPERADOR's password, then GERENTE typed: refused, not 003 as OPERADOR.
        {"another user's password", nullptr, "3", "operador", "ope123", "gerente", {M::SenhaNaoConfere}},
        {"unknown user", nullptr, "1", "gerente", "ger123", "ninguem", {M::UsuarioNaoEncontrado}},
        {"user not released", "UPDATE USUARIOS SET U_LIB = 'N' WHERE U_COD = 'OPERADOR'", "1", "gerente", "ger123",
         "operador", {M::UsuarioNaoLiberado}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->LimparClick();
        messages->clear();
        exec("UPDATE USUARIOS SET U_SEN = '0000OPE123', U_LIB = 'S' WHERE U_COD = 'OPERADOR'");
        if (c.before) exec(c.before);
        typeInto(window->cod_emp, c.empresa);
        typeInto(window->cod_usu, c.firstUser);
        typeInto(window->senha2, c.senha);
        typeOver(window->cod_usu, c.lastUser);
        altS();
        expectRefused(c.texts);
    }
}

// A blank stored password is no password: an empty field, never left, is
// completed at confirmation and does not match it.
TEST_F(LoginIdentity, ABlankStoredPasswordLetsNobodyIn) {
    exec("UPDATE USUARIOS SET U_SEN = '' WHERE U_COD = 'OPERADOR'");
    typeInto(window->cod_emp, "1");
    typeInto(window->cod_usu, "operador");
    ASSERT_EQ(QApplication::focusWidget(), window->senha2);
    altS();
    expectRefused({M::SenhaNaoConfere});

    messages->clear();
    vkd::ui::returnFocus(window->Seguir);
    window->senha2->clear();
    clickSeguir();
    expectRefused({M::SenhaNaoConfere});
}

// With the password of the user typed last, that user is confirmed wholly.
TEST_F(LoginIdentity, AltSWithTheLastUsersPasswordLogsHimInWholly) {
    typeInto(window->cod_emp, "3");
    typeInto(window->cod_usu, "operador");
    typeInto(window->senha2, "ger123");
    typeOver(window->cod_usu, "gerente");
    altS();
    ASSERT_TRUE(window->loggedIn()) << messages->texts().join('|').toStdString();
    EXPECT_EQ(empresa_atual, "003");
    EXPECT_EQ(window->loggedUser(), "GERENTE   ");
    EXPECT_EQ(window->panel(2)->text(), "GERENTE   ");
    EXPECT_EQ(usuario_atual, "GERENTE");
    EXPECT_EQ(direitos_usuario, QString(160, '1'));
    EXPECT_TRUE(window->menu().item("menu109")->isEnabled());  // a position OPERADOR lacks
    EXPECT_EQ(window->userCompanies(), QStringList({"001", "002", "003"}));
    EXPECT_EQ(window->todas_as_empresas->count(), 3);
    EXPECT_EQ(auditUser().trimmed(), "GERENTE");
    // Hiding the panel ran no step: no password came back into memory.
    EXPECT_TRUE(senha_usuario.isEmpty());
    EXPECT_TRUE(messages->texts().isEmpty());
}

// Alt+S from the field just typed in completes that field as leaving it
// would: the company zero-filled, the password completed.
TEST_F(LoginIdentity, AltSFromAFieldStillBeingTypedCompletesIt) {
    typeInto(window->cod_emp, "1");
    typeInto(window->cod_usu, "operador");
    typeOver(window->senha2, "ope123");
    altS();
    EXPECT_TRUE(window->loggedIn()) << messages->texts().join('|').toStdString();
    window->LimparClick();
    messages->clear();

    typeInto(window->cod_emp, "1");
    typeInto(window->cod_usu, "operador");
    typeInto(window->senha2, "ope123");
    typeOver(window->cod_emp, "3");
    altS();
    EXPECT_EQ(window->cod_emp->text(), "");  // logged off by the refusal
    expectRefused({M::EmpresaNaoAutorizada});
}

// The confirmation itself checks the fields against what their steps ran
// for, however a field came to change without its exit.
TEST_F(LoginIdentity, SeguirRunsTheStepOfAFieldChangedWithoutItsExit) {
    struct Case {
        const char* name;
        QLineEdit* field;
        const char* text;
        QStringList texts;
    };
    const Case cases[] = {
        {"user", window->cod_usu, "GERENTE", {M::SenhaNaoConfere}},
        {"company", window->cod_emp, "3", {M::EmpresaNaoAutorizada}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->LimparClick();
        messages->clear();
        typeInto(window->cod_emp, "1");
        typeInto(window->cod_usu, "operador");
        typeInto(window->senha2, "ope123");
        ASSERT_EQ(QApplication::focusWidget(), window->Seguir);
        c.field->setText(c.text);
        clickSeguir();
        expectRefused(c.texts);
    }
}

}  // namespace
