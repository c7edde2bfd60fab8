// Every form of the program and a page of every graphic report, on the demo
// rows with the manager logged in: no caption, heading or title may be wider
// than the box it is drawn in, nor run into the next one, and no edit field
// narrower than the widest code or figure it holds.

#include "platform/grid/StringGrid.h"
#include "program/ProgramRuns.h"
#include "revenues/c_fluxocaixa.h"
#include "support/TextsFit.h"

#include <QHeaderView>

namespace {

using vkd::test::LoggedInProgram;
using ReportTexts = vkd::test::ReportRunner;

TEST_F(ReportTexts, EveryReportShowsItsCaptionsHeadingsAndTitlesWhole) {
    QStringList cut;
    vkd::test::forEveryReport(
        *this, *messages,
        [&cut](const QString& name, const vkd::report::Document& doc) {
            for (const QString& c : vkd::test::cutTexts(doc)) cut << name + QStringLiteral(": ") + c;
        },
        cut);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

using TextsFit = LoggedInProgram;

// On the screens the finance staff use, less the title bar: a form larger
// than the main window's client area is made smaller to fit it.
TEST_F(TextsFit, EveryFormShowsItsCaptionsHeadingsTitlesAndFieldsWhole) {
    QStringList cut;
    for (const QSize screen : {QSize(1280, 800), QSize(1024, 768)}) {
        window->setGeometry(0, 24, screen.width(), screen.height() - 24);
        QApplication::processEvents();
        const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
        for (const QString& c : vkd::test::cutTexts(*window)) cut << size + QStringLiteral("main window: ") + c;
        vkd::test::forEveryForm([&cut, &size](const QString& name, QWidget& form) {
            for (const QString& c : vkd::test::cutTexts(form)) cut << size + name + QStringLiteral(": ") + c;
        });
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

// The cash flow's weeks, then a whole week day by day (2 to 8 March 2024):
// its seven days stand side by side, none past the grid's edge, and so do
// the buttons under it.
TEST_F(TextsFit, TheCashFlowShowsItsWeeksAndSevenDaysWhole) {
    QStringList cut;
    for (const QSize screen : {QSize(1280, 800), QSize(1024, 768)}) {
        window->setGeometry(0, 24, screen.width(), screen.height() - 24);
        QApplication::processEvents();
        const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
        auto* form = openForm<TT_fluxocaixa>("T_fluxocaixa");
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->filtro4, Qt::LeftButton);
        QApplication::processEvents();
        for (const QString& c : vkd::test::cutTexts(*form)) cut << size + QStringLiteral("weeks: ") + c;
        form->consultaSelectCell(TT_fluxocaixa::kWeekViews[2], 0);
        QApplication::processEvents();
        ASSERT_TRUE(form->dailyView());
        int days = 0;
        for (int k = 0; k < 7; ++k) days += form->consulta->isColumnHidden(TT_fluxocaixa::kFirstDayView + k) ? 0 : 1;
        EXPECT_EQ(days, 7);
        for (const QString& c : vkd::test::cutTexts(*form)) cut << size + QStringLiteral("days: ") + c;
        form->close();
        delete form;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
