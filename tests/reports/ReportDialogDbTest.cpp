/*
 * Exercises the shared parts of a report dialog that need the real main window and its database:
 * the company list copied from that window and the look-up buttons. Both tests log in first, since
 * the list and the current company come from the log-in, and then show and activate a
 * SampleDialog. The first picks another company and checks the globals it changes; the second
 * answers the modal look-up while the click that opened it is still running.
 */
#include "ListingFixture.h"
#include "SampleDialog.h"
#include "masterdata/LookupForm.h"
#include "masterdata/MasterdataForms.h"
#include "shell/MainWindowFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using vkd::reports::test::SampleDialog;

namespace {

// The company list of a report dialog over the real main window.
class ReportDialogCompanyList : public vkd::test::MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
    }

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
                // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
                // user, so it is emitted by hand.
                emit c->activated(i);
                return;
            }
        FAIL() << "no item " << code.toStdString();
    }
};

TEST_F(ReportDialogCompanyList, CopiesTheMainListAndSwitchesTheCompany) {
    logIn("1", "operador", "ope123");  // OPERADOR may enter 001 and 002
    ASSERT_TRUE(window->loggedIn());
    // Drops whatever the log-in reported, so that the check at the end covers only the company
    // switch.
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

TEST_F(ReportDialogCompanyList, LookupButtonWritesTheChosenCodeByItsLetter) {
    logIn("1", "operador", "ope123");
    ASSERT_TRUE(window->loggedIn());
    SampleDialog d;
    d.show();
    ASSERT_TRUE(vkd::test::activate(&d));
    QString chosen;
    ASSERT_TRUE(vkd::reports::test::whileModal(
        [&] { QTest::mouseClick(d.SpeedButton3, Qt::LeftButton); },
        [&](QWidget* w) {
            auto* lookup = qobject_cast<vkd::masterdata::LookupForm*>(w);
            // A failed ASSERT leaves only this lambda; whileModal still closes the window and
            // returns true, and the empty `chosen` is then caught below.
            ASSERT_TRUE(lookup);
            EXPECT_EQ(origem_consulta, "S");
            ASSERT_GE(lookup->model().rows(), 2);
            // Taking the second row shows that the selection is honoured, not just the first
            // record returned.
            lookup->DBGrid1->selectRow(1);
            chosen = lookup->model().cellText(1, 0);
            QTest::mouseClick(lookup->BitBtn1, Qt::LeftButton);
        }));
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_EQ(d.ban1->text(), chosen);
}

}  // namespace
