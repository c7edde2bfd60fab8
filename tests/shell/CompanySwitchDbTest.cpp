/*
 * Logs a user in, then changes company through the main window's company field and looks at what
 * followed: the shared globals, the company and stock lists, the logo, the messages and the
 * companyChanged signal. A refused change must leave all the captured state as it was, while an
 * accepted one reloads it and signals once.
 */
#include "MainWindowFixture.h"
#include "shell/ShellMessages.h"

#include <QBuffer>
#include <QComboBox>
#include <QSignalSpy>

namespace {

using vkd::test::MainWindowTest;

// The defaulted comparison covers each member, so a field added here is compared without further
// code.
struct LoginState {
    QString empresa, nome, cadastros, plano, fornecedor, conta, contabil, usuario, almox;
    QStringList empresas;
    bool operator==(const LoginState&) const = default;
};

// Copies the globals and the list's items. The values are matched to LoginState by position, so
// their order must follow the declaration.
LoginState loginState(const TMenuPrinc& w) {
    QStringList items;
    for (int i = 0; i < w.todas_as_empresas->count(); ++i) items << w.todas_as_empresas->itemText(i);
    return {empresa_atual, nome_empresa, empresa_cadastros, plano_contas, mascara_fornecedor, mascara_conta,
            mascara_conta_contabil, usuario_atual, almox_atual, items};
}

// What another form does on a choice in its company list.
void switchTo(TMenuPrinc& w, const QString& code) {
    // Setting the text does not stand for leaving the field, so the exit handler is called by
    // hand.
    w.cod_emp->setText(code);
    w.cod_empExit();
}

class CompanySwitch : public MainWindowTest {};

TEST_F(CompanySwitch, OutsideTheUsersCompaniesIsRefusedAndChangesNothing) {
    logIn("1", "operador", "ope123");  // OPERADOR may enter 001 and 002
    ASSERT_TRUE(window->loggedIn());
    const LoginState before = loginState(*window);
    // Watched only from after the login, so that the count covers the switch alone.
    QSignalSpy changed(window.get(), &TMenuPrinc::companyChanged);
    messages->clear();

    switchTo(*window, "003");

    EXPECT_EQ(messages->texts(), QStringList{ShellMessages::EmpresaNaoAutorizada});
    EXPECT_EQ(loginState(*window), before);
    EXPECT_EQ(window->cod_emp->text(), "001");
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(CompanySwitch, ToAnAllowedCompanyReloadsTheStateAndTellsTheForms) {
    logIn("1", "operador", "ope123");
    ASSERT_TRUE(window->loggedIn());
    QSignalSpy changed(window.get(), &TMenuPrinc::companyChanged);
    messages->clear();

    switchTo(*window, "002");

    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(empresa_atual, "002");
    EXPECT_EQ(empresa_cadastros, "002");
    // The global is padded: 30 characters of name and 10 blanks. The list entry below has no such
    // padding.
    EXPECT_EQ(nome_empresa, QString("EXPRESSO MARAVILHA DO SUL LTDA").leftJustified(40));
    EXPECT_EQ(mascara_fornecedor, ">c-9999;1; ");
    // The list keeps to the user's companies.
    ASSERT_EQ(window->todas_as_empresas->count(), 2);
    EXPECT_EQ(window->todas_as_empresas->itemText(1), "002 EXPRESSO MARAVILHA DO SUL LTDA");
    EXPECT_EQ(window->todos_os_almox->count(), 3);
}

TEST_F(CompanySwitch, LoadsTheCompanyLogo) {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    exec("INSERT INTO LOGOMAR (L_COD, L_IMA) VALUES (:C, :I)", {{"C", "002"}, {"I", jpeg}});
    exec("INSERT INTO LOGOMAR (L_COD, L_IMA) VALUES (:C, :I)", {{"C", "003"}, {"I", QByteArray("not a picture")}});
    logIn("1", "gerente", "ger123");
    EXPECT_TRUE(window->logomarca.isNull());

    switchTo(*window, "002");
    EXPECT_EQ(window->logomarca.size(), QSize(8, 6));
    // JPEG is lossy, so pure red may not come back as exactly 255.
    EXPECT_GT(qRed(window->logomarca.pixel(3, 3)), 200);

    // Comes after a company with a good logo, so it also shows that the earlier picture is
    // cleared.
    switchTo(*window, "003");  // a damaged logo is no logo
    EXPECT_EQ(empresa_atual, "003");
    EXPECT_TRUE(window->logomarca.isNull());
}

}  // namespace
