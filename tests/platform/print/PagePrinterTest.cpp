/*
 * Prints text reports through the page printer while a PDF capture stands in for the printer, then
 * compares the returned page count with the sheets, words and sizes found in the PDF. A test
 * either writes numbered lines to a temporary folder and prints them by path, or hands the lines
 * over directly. The capture has to exist before the print call and outlive the checks, since
 * text, page size and job count are read from it afterwards.
 */
#include "platform/core/TextFile.h"
#include "platform/print/PagePrinter.h"

#include "support/PdfPrintCapture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using vkd::print::PageTextOptions;
using vkd::print::printTextFile;

namespace {

// The writer is closed before the path is returned, so the printer opens a report that has been
// written out in full.
QString writeReport(const QTemporaryDir& dir, const QStringList& lines) {
    const QString path = dir.filePath(QStringLiteral("VKD_ADM.001"));
    vkd::TextFileWriter w(path);
    for (const auto& l : lines) w.writeLine(l);
    w.close();
    return path;
}

// Numbers are padded to four digits, so up to 9999 the lines are 23 characters wide and the width
// does not vary with the count.
QStringList numbered(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("LINHA %1 DO RELATORIO").arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

PageTextOptions options(bool landscape = false, bool condensed = false) {
    // The braces fill the options by position: title, landscape, condensed, and the line that
    // marks a page break, here a form feed.
    return {QStringLiteral("Cadastro de Bancos"), landscape, condensed, QStringLiteral("\f")};
}

}  // namespace

TEST(PagePrinter, AShortFileIsOnePage) {
    vkd::test::PdfPrintCapture pdf;
    QTemporaryDir dir;
    EXPECT_EQ(printTextFile(writeReport(dir, numbered(20)), options()), 1);
    EXPECT_EQ(pdf.pages(), 1);
    EXPECT_TRUE(pdf.text().contains(QStringLiteral("LINHA 0020 DO RELATORIO")));
}

TEST(PagePrinter, AFormFeedLineStartsAPageAndIsNotPrinted) {
    vkd::test::PdfPrintCapture pdf;
    QTemporaryDir dir;
    const QString path = writeReport(dir, {QStringLiteral("PRIMEIRA PAGINA"), QStringLiteral("\f"),
                                           QStringLiteral("SEGUNDA PAGINA")});
    EXPECT_EQ(printTextFile(path, options()), 2);
    EXPECT_EQ(pdf.pages(), 2);
    EXPECT_TRUE(pdf.text(1).contains(QStringLiteral("PRIMEIRA PAGINA")));
    EXPECT_FALSE(pdf.text(1).contains(QStringLiteral("SEGUNDA")));
    EXPECT_TRUE(pdf.text(2).contains(QStringLiteral("SEGUNDA PAGINA")));
}

TEST(PagePrinter, ALongFileWithoutFormFeedsFlowsOntoMorePagesAndLosesNoLine) {
    for (bool condensed : {false, true}) {
        vkd::test::PdfPrintCapture pdf;
        QTemporaryDir dir;
        const QStringList lines = numbered(300);
        const int pages = printTextFile(writeReport(dir, lines), options(false, condensed));
        // More than two pages even when condensed, so the lines have to cross at least two breaks
        // that no form feed asked for.
        EXPECT_GT(pages, 2) << condensed;
        EXPECT_EQ(pdf.pages(), pages) << condensed;
        const QString text = pdf.text();
        // ASSERT stops at the first missing line, so a lost page is told once and not line by
        // line.
        for (const QString& line : lines) ASSERT_TRUE(text.contains(line)) << line.toStdString() << " " << condensed;
    }
}

TEST(PagePrinter, CondensedTypeTakesMoreLinesPerPage) {
    QTemporaryDir dir;
    const QString path = writeReport(dir, numbered(300));
    vkd::test::PdfPrintCapture pdf;
    EXPECT_GT(printTextFile(path, options(false, false)), printTextFile(path, options(false, true)));
}

TEST(PagePrinter, OrientationFollowsTheOption) {
    vkd::test::PdfPrintCapture pdf;
    QTemporaryDir dir;
    const QString path = writeReport(dir, numbered(3));
    printTextFile(path, options(false));
    // One capture takes both jobs, so this size is read before the landscape print; the later read
    // has to describe the later job.
    const QSizeF portrait = pdf.pageSizePoints();
    EXPECT_LT(portrait.width(), portrait.height());
    printTextFile(path, options(true));
    const QSizeF landscape = pdf.pageSizePoints();
    EXPECT_GT(landscape.width(), landscape.height());
}

TEST(PagePrinter, AMissingFileThrowsBeforeAnyJob) {
    vkd::test::PdfPrintCapture pdf;
    QTemporaryDir dir;
    EXPECT_THROW(printTextFile(dir.filePath(QStringLiteral("nao-existe.001")), options()), vkd::TextFileError);
    // The report has to be opened before the job is; the other order would leave an empty job
    // behind the exception.
    EXPECT_EQ(pdf.jobs(), 0);
}

// However wide a report, no line runs past the sheet: the type and the
// orientation that keep it, the asked ones where they do.
TEST(PagePrinter, NoLineRunsPastTheSheet) {
    struct Case {
        int columns;
        bool condensed;
        bool landscape;        // asked
        bool landscapeSheet;   // given
        int sheets = 1;        // an asked landscape keeps its type and flows on
    };
    const Case cases[] = {
        {80, false, false, false},  {80, true, false, false},   {80, false, true, true, 2},
        {128, true, false, false},  {128, false, false, true},  {138, false, false, true},
        {138, true, false, true},   {300, false, false, true},  {300, true, true, true},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (int i = 0; i < 56; ++i) {
            // Builds a line of exactly the asked width whose last four characters are a mark. For
            // 80 columns the number and its space take 5, eighteen groups of 4 bring it to 77, the
            // cut leaves 76 and the mark makes 80.
            QString line = QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0'));
            while (line.size() < c.columns - 4) line += QStringLiteral("ABC ");
            line = line.left(c.columns - 4) + QStringLiteral("FIM%1").arg(i % 10);
            lines << line;
        }
        vkd::test::PdfPrintCapture pdf;
        EXPECT_EQ(vkd::print::printTextLines(lines, options(c.landscape, c.condensed)), c.sheets) << c.columns;
        const QSizeF sheet = pdf.pageSizePoints();
        EXPECT_EQ(sheet.width() > sheet.height(), c.landscapeSheet) << c.columns << " " << c.condensed;
        const QString text = pdf.text();
        for (int i = 0; i < 56; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("FIM%1").arg(i % 10))) << c.columns << " line " << i;
        // Pages count from 1 here. A word's right edge is held against the sheet itself, not
        // against its printable area.
        for (int p = 1; p <= c.sheets; ++p)
            for (const auto& w : pdf.words(p)) EXPECT_LE(w.box.right(), sheet.width()) << c.columns;
    }
}

TEST(PagePrinter, TheAskedTypeStaysWhereTheLinesFit) {
    // 80 columns fit a portrait sheet at 10 and at 7 points: the condensed
    // type takes more lines per sheet, as ever.
    const QStringList lines = numbered(80);
    vkd::test::PdfPrintCapture pdf;
    // The 80 lines lie between the two capacities: too many for one sheet in the normal type, few
    // enough for one in the condensed type.
    EXPECT_EQ(vkd::print::printTextLines(lines, options(false, false)), 2);
    EXPECT_EQ(vkd::print::printTextLines(lines, options(false, true)), 1);
}
