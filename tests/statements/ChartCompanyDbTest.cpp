/*
 * Builds the account chart for a company picked in the chart's own list and checks that the choice
 * stays local to it. The sums must be those of 002, while the session globals empresa_atual,
 * empresa_cadastros and nome_empresa keep the values set at login, both while the chart is open
 * and after it is destroyed.
 */
#include "shell/MainWindowFixture.h"
#include "platform/core/Clock.h"

#include "masterdata/MasterdataForms.h"
#include "platform/chart/Chart.h"
#include "shell/Data.h"
#include "statements/StatementForms.h"
#include "statements/g_contas.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A chart's company list over the real main window and the demo rows.
class ChartCompanyDbTest : public vkd::test::MainWindowTest {
protected:
    void registerForms() override {
        MainWindowTest::registerForms();
        registerMasterdataForms();
        registerStatementForms();
    }
};

TEST_F(ChartCompanyDbTest, TheChosenCompanyIsTheChartsOwn) {
    logIn("1", "gerente", "ger123");
    ASSERT_TRUE(window->loggedIn());
    // Emptied after the login, so the final check sees just the messages raised by the chart.
    messages->clear();
    const QString name = nome_empresa;
    {
        std::unique_ptr<TQvl_g_contas> chart(
            vkd::shell::FormRegistry::instance().get<TQvl_g_contas>(QStringLiteral("Qvl_g_contas")));
        ASSERT_TRUE(chart);
        chart->show();
        ASSERT_TRUE(vkd::test::activate(chart.get()));
        EXPECT_EQ(chart->todas_as_empresas->count(), window->todas_as_empresas->count());
        EXPECT_TRUE(chart->todas_as_empresas->currentText().startsWith("001"));

        const int i = chart->todas_as_empresas->findText("002", Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        chart->todas_as_empresas->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so the
        // test emits it to run the chart's handler.
        emit chart->todas_as_empresas->activated(i);
        EXPECT_EQ(chart->company(), "002");
        EXPECT_EQ(empresa_atual, "001");
        EXPECT_EQ(nome_empresa, name);

        // The demo movements of 002: its payments on two accounts.
        const QDate first = vkd::now().date().addDays(1 - vkd::now().date().day());
        // From the first of last month to the end of this one: on 17 May, first is 1 May and the
        // period 01/04 to 31/05.
        typeInto(chart->Per1, first.addMonths(-1).toString("dd/MM/yyyy"));
        typeInto(chart->Per2, first.addMonths(1).addDays(-1).toString("dd/MM/yyyy"));
        chart->despesa->setChecked(true);
        QTest::mouseClick(chart->montar, Qt::LeftButton);
        ASSERT_EQ(chart->Chart1->series(1).points().size(), 2u);
        EXPECT_EQ(chart->Chart1->series(1).points()[0].label, "0301");
        EXPECT_EQ(chart->Chart1->series(1).points()[0].value.format(u"#,##0.00"), "1,480.00");
        EXPECT_EQ(chart->Chart1->series(1).points()[1].label, "0304");
        EXPECT_EQ(chart->Chart1->series(1).points()[1].value.format(u"#,##0.00"), "1,250.75");
        EXPECT_EQ(chart->Chart1->titleLines().value(0), "EXPRESSO MARAVILHA DO SUL LTDA");
        // The chart object outlives this click, as the unique_ptr holds it to the end of the
        // block, so its emptied series can still be read.
        QTest::mouseClick(chart->Fim, Qt::LeftButton);
        EXPECT_TRUE(chart->Chart1->series(1).points().empty());
    }
    EXPECT_EQ(empresa_atual, "001");
    EXPECT_EQ(empresa_cadastros, "001");
    EXPECT_EQ(nome_empresa, name);
    EXPECT_TRUE(messages->texts().isEmpty());
}

}  // namespace
