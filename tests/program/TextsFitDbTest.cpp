// Every form of the program and a page of every graphic report, on the demo
// rows with the manager logged in: no caption, heading or title may be wider
// than the box it is drawn in, nor run into the next one, and no edit field
// narrower than the widest code or figure it holds.

#include "program/ProgramRuns.h"
#include "support/TextsFit.h"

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

}  // namespace
