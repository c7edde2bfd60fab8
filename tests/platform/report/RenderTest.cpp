/*
 * Lays out small reports and checks the PDF, printed, spreadsheet, plain text and painted results.
 * Most tests fill a Report, or take a SampleListing, turn it into a Document with layout(), and
 * hand that one Document to the output under test. PDF and spreadsheet files are read back through
 * run() with pdfinfo, pdftotext and python3, so those programs must be installed, while painted
 * sheets are read back as pixels. The last test skips the layout and calls fitToWidth on a bare
 * box.
 */
#include "SampleReport.h"

#include "platform/core/TextFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"
#include "platform/report/TextExport.h"
#include "platform/report/TextFit.h"
#include "platform/report/XlsxExport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace vkd::report;
using namespace vkd::report::test;
using vkd::Money;

namespace {

// Starts the program, waits up to 60 seconds and returns its standard output decoded as UTF-8. A
// program that is missing, too slow or ends with a non-zero code is recorded as a test failure
// without stopping the test, so the caller still gets whatever was printed, possibly nothing.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the count from the "Pages:" line that pdfinfo prints. Without such a line the result is
// -1, which no expected count equals, so an unreadable file fails the comparison as well.
int pdfPages(const QString& path) {
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ReportRender : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because layout, fonts and QPrinter all need
    // the application object to exist.
    static void SetUpTestSuite() { ensureApplication(); }
    QString out(const QString& name) const { return QDir(outputDir()).filePath(name); }
};

}  // namespace

TEST_F(ReportRender, PdfHoldsTheReportLinesOnItsSheets) {
    SampleListing sample(100);
    const Document doc = layout(*sample.report, fixedClock());
    // An assertion rather than an expectation: the counts of 3 below make sense only if the 100
    // rows fill three sheets.
    ASSERT_EQ(doc.pages.size(), 3u);
    const QString path = out(QStringLiteral("report-listing.pdf"));
    savePdf(doc, path);
    EXPECT_EQ(pdfPages(path), 3);
    // The -layout switch keeps the columns of a printed row on one text line, which the patterns
    // below rely on, and the final "-" sends the text to standard output, where run() collects it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The company name stands in the page header, so three sheets must give it three times.
    EXPECT_EQ(text.count(QStringLiteral("EMPRESA DEMONSTRAÇÃO LTDA")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Página:")), 3);
    // This is the date of fixedClock(). The rows' own dates end at 10/04/2024, 100 days after 1
    // January, so the match can only come from the header.
    EXPECT_TRUE(text.contains(QStringLiteral("31/05/2024")));
    // Row 1 is worth 1 x 123456 + 1 = 123457 cents, printed as 1,234.57, and is dated one day
    // after 1 January.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("001\\s+Banco 001 Agência Centro\\s+02/01/2024\\s+1,234.57"))));
    // Row 5 is a multiple of five and so negative: -(5 x 123456 + 1) = -617281 cents, printed as
    // -6,172.81.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("005\\s+Banco 005 Agência Centro\\s+06/01/2024\\s+-6,172.81"))));
    // sample.total is filled by the report's events while layout() runs, so it can be read only
    // after that call. The rows add up to 3,641,952.60; the escape keeps its dot from matching any
    // character.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL GERAL\\s+") + QRegularExpression::escape(sample.total.format(u"#,##0.00")))));
    // Every sheet's own page number, in order.
    const auto pages = QRegularExpression(QStringLiteral("Página:\\s+(\\d+)")).globalMatch(text);
    QStringList numbers;
    for (auto it = pages; it.hasNext();) numbers << it.next().captured(1);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3"}));
}

TEST_F(ReportRender, PrinterPrintsCopiesAndPageRanges) {
    SampleListing sample(100);
    Document doc = layout(*sample.report, fixedClock());
    // Copies belong to the laid-out document, so the same pages can be printed again with another
    // count without a new layout.
    doc.copies = 2;
    {
        // The braces end the printer's life before pdfinfo opens the file it wrote.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out(QStringLiteral("report-printed-copies.pdf")));
        configurePrinter(printer, doc);
        EXPECT_EQ(printer.copyCount(), 2);
        QList<int> told;
        // The progress callback gets the sheets done and the total over all copies: 3 pages x 2
        // copies = 6. It is told 0 before the first sheet and then once after each, which makes
        // seven calls, and returning true lets the printing go on.
        EXPECT_TRUE(printDocument(doc, printer, [&](int done, int total) {
            EXPECT_EQ(total, 6);
            told << done;
            return true;
        }));
        EXPECT_EQ(told, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    }
    EXPECT_EQ(pdfPages(out(QStringLiteral("report-printed-copies.pdf"))), 6);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out(QStringLiteral("report-printed-range.pdf")));
        doc.copies = 1;
        configurePrinter(printer, doc);
        // The range is set after configurePrinter so that nothing done there can replace it. Pages
        // 2 to 3 leave two sheets in the file.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        printDocument(doc, printer);
    }
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out(QStringLiteral("report-printed-cancelled.pdf")));
        configurePrinter(printer, doc);
        int told = 0;
        // The callback is told 0 and answers true, then told 1 and answers false. That stops the
        // run after two calls, and printDocument reports the cancelling by returning false.
        EXPECT_FALSE(printDocument(doc, printer, [&](int done, int) {
            ++told;
            return done < 1;  // cancelled before the second sheet
        }));
        EXPECT_EQ(told, 2);
    }
    const QString path = out(QStringLiteral("report-printed-range.pdf"));
    EXPECT_EQ(pdfPages(path), 2);
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // The first bank is on sheet 1, outside the range, while the grand total closes the last
    // sheet, inside it. The space after 001 ends the number, so the pattern matches that bank
    // alone.
    EXPECT_FALSE(text.contains(QStringLiteral("Banco 001 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GERAL")));
}

TEST_F(ReportRender, SpreadsheetHoldsNumbersAsNumbers) {
    SampleListing sample(100);
    const Document doc = layout(*sample.report, fixedClock());
    const QString path = out(QStringLiteral("report-listing.xlsx"));
    saveXlsx(doc, path);
    // Each cell of the first sheet as "ref<TAB>type<TAB>value", shared
    // strings resolved, read with the standard library's zip reader.
    const QString script = QStringLiteral(R"(
import sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])) for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}c' % ns['m']):
    t = c.get('t', ''); v = c.find('m:v', ns); v = v.text if v is not None else ''
    if t == 's': v = shared[int(v)]
    print(c.get('r') + '\t' + t + '\t' + v)
)");
    // Splitting with SkipEmptyParts drops the empty piece after the last newline. A cell without a
    // value still gives a line, since its two tabs are printed.
    const QStringList lines = run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    struct Cell { QString type, value; };
    QMap<int, QList<Cell>> rows;  // spreadsheet row -> its cells
    QMap<QString, int> texts;
    int numbers = 0;
    for (const QString& l : lines) {
        const QStringList f = l.split(u'\t');
        // Exactly three fields are needed before f[1] and f[2] are read. A tab or line break
        // inside a cell's text would break the line up and stop the test here.
        ASSERT_EQ(f.size(), 3) << l.toStdString();
        const Cell cell{f[1], f[2]};
        // Takes the row number from the cell reference by skipping its letters: for "B12" the
        // first digit is at index 1, which leaves 12. Cells are appended in file order, so a row's
        // list runs from left to right.
        rows[f[0].mid(f[0].indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt()] << cell;
        if (cell.type == QLatin1String("s")) texts[cell.value]++;
        // In the spreadsheet format a cell without a type attribute is a number; dates are stored
        // that way too.
        if (cell.type.isEmpty()) ++numbers;
        EXPECT_FALSE(cell.type == QLatin1String("s") &&
                     cell.value.contains(QRegularExpression(QStringLiteral("^-?[\\d,]+\\.\\d\\d$"))))
            << "amount written as text: " << cell.value.toStdString();
        // The type "str" marks the text result of a formula, so plain texts must not carry it.
        EXPECT_NE(cell.type, QStringLiteral("str")) << l.toStdString();
    }
    // The heads once (not per sheet), every row, the totals.
    EXPECT_EQ(texts.value(QStringLiteral("Página:")), 1);
    EXPECT_EQ(texts.value(QStringLiteral("CÓDIGO")), 1);
    EXPECT_EQ(texts.value(QStringLiteral("TOTAL GERAL")), 1);
    EXPECT_EQ(texts.value(QStringLiteral("Quovantila - Cadastro de Bancos")), 1);  // the last sheet's footer
    // 100 amounts, 100 dates, 2 subtotals, the total, the date and page in the header.
    EXPECT_EQ(numbers, 205);
    // The first detail row: code and name as text, date and amount as numbers.
    bool found = false;
    for (const QList<Cell>& cells : rows) {
        // The four-cell check comes first, so cells[1] is not read on shorter rows such as a
        // subtotal.
        if (cells.size() != 4 || cells[1].value != QStringLiteral("Banco 001 Agência Centro")) continue;
        found = true;
        // Type and value are joined to check both at once: "s" before 001 means the code stayed a
        // text and kept its leading zeros, while the date and amount below have an empty type and
        // so compare as bare numbers.
        EXPECT_EQ(cells[0].type + cells[0].value, QStringLiteral("s001"));
        EXPECT_EQ(cells[2].type + cells[2].value, QStringLiteral("45293"));  // 02/01/2024
        EXPECT_EQ(cells[3].type + cells[3].value, QStringLiteral("1234.57"));
    }
    EXPECT_TRUE(found);
}

TEST_F(ReportRender, TextExportKeepsReadingOrderAndColumns) {
    Report r(QStringLiteral("Bancos"));
    r.font = {kMonoFamily, 8};
    Band& h = r.addBand(BandKind::PageHeader, 6, QStringLiteral("cab"));
    h.addLabel(QStringLiteral("t"), {0, 0, 50, 4}, QStringLiteral("CADASTRO DE BANCOS"));
    h.addLabel(QStringLiteral("p"), {72, 0, 18, 4}, QStringLiteral("Pag 0001"));
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    // The balance is added first although it prints rightmost. The expected text has it last on
    // the line, so the export must order a row by position and not by the order of adding.
    d.addField(QStringLiteral("sal"), {54, 0, 36, 4}, QStringLiteral("SAL"), QStringLiteral("#,##0.00")).alignRight();
    d.addField(QStringLiteral("cod"), {0, 0, 9, 4}, QStringLiteral("COD"));
    d.addField(QStringLiteral("des"), {9, 0, 45, 4}, QStringLiteral("DES"));
    d.addMemo(QStringLiteral("obs"), {0, 5, 90, 8}, {});
    // Sets both the memo's text and the band's height on each row, also when OBS is empty. The
    // element belongs to the report and is reused from row to row, so skipping the empty case
    // would let row 3 show the remark of row 2. The memo spans 5 to 13 mm, which the height of 14
    // covers.
    d.beforePrint = [&](BandEvent& e) {
        const QString obs = e.value(QStringLiteral("OBS")).toString();
        r.element(QStringLiteral("obs")).setText(obs);
        e.band.height = obs.isEmpty() ? 5 : 14;
    };
    r.page.topMargin = 10;
    r.page.bottomMargin = 260;  // a short sheet: 27 mm of body
    // The heights force a page break: the header's 6 mm, row 1's 5 mm and row 2's 14 mm take 25 of
    // the 27 mm, so row 3 with its 5 mm goes to a second sheet under a repeated header.
    r.setRows({row({{"COD", "001"}, {"DES", "Banco Ação"}, {"SAL", moneyValue(money("1234.5"))}, {"OBS", ""}}),
               row({{"COD", "002"}, {"DES", "Banco Dois"}, {"SAL", moneyValue(money("-7"))}, {"OBS", "linha um\nlinha dois"}}),
               row({{"COD", "003"}, {"DES", "Banco Três"}, {"SAL", moneyValue(money("0"))}, {"OBS", ""}})});
    const Document doc = layout(r);
    ASSERT_EQ(doc.pages.size(), 2u);
    // Columns of 1.8 mm from the leftmost text: the description at 9 mm is
    // column 5, the amounts end at 90 mm, column 50.
    const QString expected = QStringLiteral(
        "CADASTRO DE BANCOS                      Pag 0001\n"
        "001  Banco Ação                           1,234.50\n"
        "002  Banco Dois                              -7.00\n"
        "linha um\n"
        "linha dois\n"
        "\f\n"
        "CADASTRO DE BANCOS                      Pag 0001\n"
        "003  Banco Três                               0.00\n");
    EXPECT_EQ(toText(doc), expected);

    const QString path = out(QStringLiteral("report-bancos.txt"));
    saveText(doc, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file differs from toText() in two ways: its line ends are CR LF and its characters go
    // through encodeText. The replacement works on a copy because QString::replace changes the
    // string it is called on.
    EXPECT_EQ(bytes, vkd::encodeText(QString(expected).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
    // The two accented letters are one byte each, 0xE7 and 0xE3, where UTF-8 would need two bytes
    // apiece.
    EXPECT_TRUE(bytes.contains("Banco A\xE7\xE3o"));

    // A file that can't be created must reach the caller as a ReportError from all three writers,
    // not as a silent return.
    EXPECT_THROW(saveText(doc, QStringLiteral("/nonexistent-folder/x.txt")), ReportError);
    EXPECT_THROW(saveXlsx(doc, QStringLiteral("/nonexistent-folder/x.xlsx")), ReportError);
    EXPECT_THROW(savePdf(doc, QStringLiteral("/nonexistent-folder/x.pdf")), ReportError);
}

TEST_F(ReportRender, PainterDrawsBackgroundsShapesAndImages) {
    Report r(QStringLiteral("Cores"));
    // With no left or top margin, the millimetres given to the elements are also the millimetres
    // of the sheet, so the points sampled below can be read straight off the boxes.
    r.page.leftMargin = r.page.topMargin = 0;
    Band& b = r.addBand(BandKind::Title, 40, QStringLiteral("tit"));
    // Colours are given with blue in the high byte and red in the low one: 9961471 is 0x97FFFF,
    // which the check below reads back as red 255, green 255, blue 0x97.
    b.addLabel(QStringLiteral("fundo"), {0, 0, 20, 10}, QStringLiteral("x")).setBackground(9961471);  // light yellow
    b.addShape({30, 0, 20, 10}, ShapeKind::Rectangle).setBackground(16772283);                      // light blue
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 200));
    b.addImage(QStringLiteral("logo"), {60, 0, 20, 10}, logo);
    b.addShape({0, 20, 100, 2}, ShapeKind::HorizontalLine).penWidth = 1;
    const Document doc = layout(r);

    constexpr double kPixelsPerMm = 4;
    QImage sheet(int(210 * kPixelsPerMm), int(297 * kPixelsPerMm), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The painter has to end before the pixels are read, hence its own block.
        QPainter p(&sheet);
        paintPage(p, doc.pages.at(0), kPixelsPerMm);
    }
    // Turns sheet millimetres into the pixel at that place: at(15, 8) reads pixel (60, 32), inside
    // the label's box but well to the right of its letter.
    auto at = [&](double xMm, double yMm) { return sheet.pixelColor(int(xMm * kPixelsPerMm), int(yMm * kPixelsPerMm)); };
    EXPECT_EQ(at(15, 8), QColor(255, 255, 0x97));
    EXPECT_EQ(at(40, 5), QColor(0xBB, 0xEC, 0xFF));
    EXPECT_EQ(at(70, 5), QColor(0, 0, 200));  // 20 x 10 mm holds the 2:1 image whole
    // The line's box runs from 20 to 22 mm, so 21 is its middle, and 25 is clear of it.
    EXPECT_EQ(at(50, 21), QColor(Qt::black));
    EXPECT_EQ(at(50, 25), QColor(Qt::white));
}

// A fixed-width label or field cuts a longer text at its right edge, once in
// the page model, so every output shows the same cut text inside its box;
// figures print whole and memos wrap.
TEST_F(ReportRender, ALongTextIsCutAtItsBoxInEveryOutput) {
    const QString name = QStringLiteral("COMPANHIA DISTRIBUIDORA DE ENERGIA ELÉTRICA DO SUDESTE S/A");
    Report r(QStringLiteral("Fornecedores"));
    r.page.leftMargin = r.page.topMargin = 0;
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    d.addField(QStringLiteral("nome"), {0, 0.5, 40, 4}, QStringLiteral("NOME"));
    d.addField(QStringLiteral("cnpj"), {45, 0.5, 30, 4}, QStringLiteral("CNPJ"));
    // At 5 mm the box is far too narrow for 1,234,567.89 on purpose: a shortened amount would read
    // as a different amount, so figures are exempt from the cut.
    d.addField(QStringLiteral("valor"), {100, 0.5, 5, 4}, QStringLiteral("VALOR")).alignRight();
    const QString remark = QStringLiteral("Observação que quebra em várias linhas");
    d.addMemo(QStringLiteral("obs"), {120, 0.5, 20, 4}, remark);
    r.setRows({row({{"NOME", name}, {"CNPJ", "55.666.777/0001-81"}, {"VALOR", moneyValue(money("1234567.89"))}})});
    const Document doc = layout(r, fixedClock());
    const PlacedBand& band = doc.pages.at(0).bands.at(0);
    const QString cut = band.text(QStringLiteral("nome"));
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_TRUE(name.startsWith(cut));
    EXPECT_LT(cut.size(), name.size());
    // Guards against a cut that is correct in form but much too early, such as an empty or
    // one-word text.
    EXPECT_GT(cut.size(), 15) << "cut at the box, not before";
    EXPECT_EQ(band.text(QStringLiteral("cnpj")), QStringLiteral("55.666.777/0001-81"));
    EXPECT_EQ(band.text(QStringLiteral("valor")), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(band.text(QStringLiteral("obs")), remark);

    // Drawn: no ink between the name's box and the next column.
    constexpr double kPixelsPerMm = 8;
    // The image covers just the top left 150 x 10 mm of the page, enough for the single 5 mm band.
    QImage sheet(int(150 * kPixelsPerMm), int(10 * kPixelsPerMm), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        paintPage(p, doc.pages.at(0), kPixelsPerMm);
    }
    // Dark pixels are counted left of 40 mm, inside the name's box, and from 40 to 45 mm, the gap
    // before the CNPJ column. The count inside must be above zero, or an empty sheet would pass as
    // well.
    int inkInside = 0, inkBetween = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < int(45 * kPixelsPerMm); ++x)
            if (qGray(sheet.pixel(x, y)) < 160) ++(x < int(40 * kPixelsPerMm) ? inkInside : inkBetween);
    EXPECT_GT(inkInside, 0);
    EXPECT_EQ(inkBetween, 0);

    // The cut text followed by the next column, and never the next word.
    const QRegularExpression thenCnpj(QRegularExpression::escape(cut.trimmed()) + QStringLiteral("\\s+55\\.666"));
    // Extends the cut to the end of the next word, the text that must not appear. Searching from
    // one past the cut skips a space directly after it: a cut of "COMPANHIA DISTRIBUIDORA" has 23
    // characters, the search starts at 24 and the result ends in "DE". If no space follows,
    // left(-1) gives the whole name.
    const QString longer = name.left(name.indexOf(u' ', cut.size() + 1));
    const QString text = toText(doc);
    EXPECT_TRUE(text.contains(thenCnpj)) << text.toStdString();
    EXPECT_FALSE(text.contains(longer));
    const QString pdf = out(QStringLiteral("report-cut.pdf"));
    savePdf(doc, pdf);
    const QString pdfText = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdfText.contains(thenCnpj)) << pdfText.toStdString();
    EXPECT_FALSE(pdfText.contains(longer));
    const QString xlsx = out(QStringLiteral("report-cut.xlsx"));
    saveXlsx(doc, xlsx);
    const QString cells = run(QStringLiteral("python3"),
                              {QStringLiteral("-c"),
                               QStringLiteral("import sys, zipfile; print(zipfile.ZipFile(sys.argv[1]).read('xl/sharedStrings.xml').decode())"),
                               xlsx});
    // The shared strings hold the texts of the cells, so the cut has to be there in full and the
    // longer text absent from the file's data, not merely hidden by a column's width.
    EXPECT_TRUE(cells.contains(cut.trimmed())) << cells.toStdString();
    EXPECT_FALSE(cells.contains(longer));
}

// The cut keeps the longest start that the box prints whole: one more
// character, or a letter with its accent, no longer fits. Names as
// suppliers have them, with composed and decomposed accents, bold and
// regular, in boxes of a few widths.
TEST_F(ReportRender, TheCutIsTheLongestStartThatFits) {
    struct Case {
        const char* text;
        double width;
        bool bold;
    };
    const Case cases[] = {
        {"DISTRIBUIDORA CENTENÁRIO 123 LTDA", 21, false},
        {"DISTRIBUIDORA CENTENÁRIO 123 LTDA", 21, true},
        {"PAGTO NF000123 - PEÇAS E ACESSÓRIOS", 50, false},
        {"JOA\u0303O DA CONCEIC\u0327A\u0303O TRANSPORTES", 25, false},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 12, true},
        {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 3, false},
        {"MUITO LONGO", 0.5, false},
    };
    for (const Case& c : cases) {
        BoxLook look;
        look.family = kSansFamily;
        look.pointSize = 8;
        look.bold = c.bold;
        // The look is shared and constant, so the family, size and weight are settled before the
        // box is made; the rectangle belongs to the box itself and is in millimetres.
        Box box(std::make_shared<const BoxLook>(look));
        box.rect = QRectF(0, 0, c.width, 4);
        const QString text = QString::fromUtf8(c.text);
        const QString cut = fitToWidth(text, box);
        SCOPED_TRACE(text.toStdString() + " in " + std::to_string(c.width) + " mm");
        ASSERT_TRUE(text.startsWith(cut));
        // The text must really be cut, otherwise the loop below would never reach a start that is
        // too long.
        ASSERT_LT(cut.size(), text.size());
        // Every start up to the cut prints whole; the next one is cut there.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        // Walks the text by whole characters as a reader sees them, so a letter and its combining
        // accent are one step. The finder returns -1 past the end, which stops the loop.
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            const QString start = text.left(end);
            if (end <= cut.size()) {
                EXPECT_EQ(fitToWidth(start, box), start);
            } else {
                // The first start beyond the cut must shrink back to that same cut. In the 0.5 mm
                // case this may be the very first letter, with an empty cut.
                EXPECT_EQ(fitToWidth(start, box), cut);
                break;
            }
        }
    }
}
