// Every graphic report saved as a spreadsheet and read back by an outside
// spreadsheet library (Python's openpyxl, Debian's python3-openpyxl): a
// figure the page prints (an amount, a percentage, a count) is a number in
// the sheet, with the page's format, never a text.

#include "platform/report/XlsxExport.h"
#include "program/ProgramRuns.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QProcess>

namespace {

using SpreadsheetNumbers = vkd::test::ReportRunner;

// Debian's interpreter, where its openpyxl is installed, before any other
// on the path.
QString python() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// One line per cell that reads as a figure but is stored as text, per
// number stored without a format, and per number whose format scales it as
// a spreadsheet percentage: "B12 text '58.7'".
const char* const kReadBack = R"(
import re, sys, openpyxl
figure = re.compile(r'^\(?-?\d{1,3}(,\d{3})*(\.\d+)?\)?%?$|^\(?-?\d+\.\d+\)?%?$')
book = openpyxl.load_workbook(sys.argv[1])
numbers = 0
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            v = cell.value
            if isinstance(v, str) and figure.match(v.strip()) and ('.' in v or ',' in v):
                print('%s text %r' % (cell.coordinate, v))
            elif isinstance(v, (int, float)) and not isinstance(v, bool):
                numbers += 1
                if cell.number_format == 'General':
                    print('%s number %r without a format' % (cell.coordinate, v))
                elif re.search(r'(?<!\\)%', cell.number_format):
                    print('%s number %r shown a hundred times over by %r' % (cell.coordinate, v, cell.number_format))
print('numbers', numbers)
)";

TEST_F(SpreadsheetNumbers, EveryFigureOfEveryReportIsANumberInTheSheet) {
    // A folder of this run's own: the same test runs on every backend at once.
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    const QString dir = output.path();
    QStringList wrong;
    int sheets = 0;
    vkd::test::forEveryReport(
        *this, *messages,
        [&](const QString& run, const vkd::report::Document& doc) {
            const QString path = QDir(dir).filePath(QStringLiteral("numbers-") + QString(run).replace(u' ', u'-') +
                                                    QStringLiteral(".xlsx"));
            vkd::report::saveXlsx(doc, path);
            QProcess p;
            p.start(python(), {QStringLiteral("-c"), QString::fromLatin1(kReadBack), path});
            if (!p.waitForFinished(60000) || p.exitCode() != 0) {
                wrong << run + QStringLiteral(": not read back: ") + QString::fromUtf8(p.readAllStandardError());
                return;
            }
            ++sheets;
            for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
                if (!line.startsWith(QStringLiteral("numbers "))) wrong << run + QStringLiteral(": ") + line;
        },
        wrong);
    EXPECT_GT(sheets, 30);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

}  // namespace
