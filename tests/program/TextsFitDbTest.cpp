// Every form of the program and a page of every graphic report, on the demo
// rows with the manager logged in: no caption, heading or title may be wider
// than the box it is drawn in, nor run into the next one.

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

TEST_F(TextsFit, EveryFormShowsItsCaptionsHeadingsAndTitlesWhole) {
    QStringList cut;
    for (const QString& c : vkd::test::cutTexts(*window)) cut << QStringLiteral("main window: ") + c;
    vkd::test::forEveryForm([&cut](const QString& name, QWidget& form) {
        for (const QString& c : vkd::test::cutTexts(form)) cut << name + QStringLiteral(": ") + c;
    });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
