#include "SampleDialog.h"
#include "shell/MainWindowFixture.h"

#include <QComboBox>
#include <gtest/gtest.h>

using vkd::reports::test::SampleDialog;

namespace {

// The company list of a report dialog over the real main window.
class ReportDialogCompanyList : public vkd::test::MainWindowTest {
protected:
    static QStringList items(const QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // The user picks the item that starts with `code`.
    static void choose(QComboBox* c, const QString& code) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(code)) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                return;
            }
        FAIL() << "no item " << code.toStdString();
    }
};

TEST_F(ReportDialogCompanyList, CopiesTheMainListAndSwitchesTheCompany) {
    logIn("1", "operador", "ope123");  // OPERADOR may enter 001 and 002
    ASSERT_TRUE(window->loggedIn());
    messages->clear();
    SampleDialog d;
    d.show();
    ASSERT_TRUE(vkd::test::activate(&d));
    EXPECT_EQ(items(d.todas_as_empresas), items(window->todas_as_empresas));
    EXPECT_TRUE(d.todas_as_empresas->currentText().startsWith("001"));

    choose(d.todas_as_empresas, "002");
    EXPECT_EQ(empresa_atual, "002");
    EXPECT_EQ(empresa_cadastros, "002");
    EXPECT_EQ(nome_empresa, QString("EXPRESSO MARAVILHA DO SUL LTDA").leftJustified(40));
    EXPECT_TRUE(d.todas_as_empresas->currentText().startsWith("002"));
    EXPECT_TRUE(messages->texts().isEmpty());

}

}  // namespace
