/*
 * Prints lines of text through QPainter: the printer is prepared, a type size and orientation are
 * fitted to the widest line and the longest page, then the lines are split into pages and drawn.
 * Measuring and drawing both use the printer's own pixels. fitToSheet leaves the chosen
 * orientation set on the printer, so it has to run before painting begins and before the page
 * height is read. A failure to begin, open a page or finish becomes a PrintError.
 */
#include "platform/print/PagePrinter.h"

#include "platform/core/TextFile.h"
#include "platform/print/PrintError.h"
#include "platform/print/TextPageFit.h"
#include "platform/print/TextPaginator.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <algorithm>

namespace vkd::print {

namespace {

// Liberation Mono has the metrics of Courier New, so columns laid out for
// that type stay where they were.
constexpr auto kFamily = "Liberation Mono";
constexpr int kLineGap = 6;  // printer pixels between lines

QFont reportFont(double pointSize) {
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

// Measured at the printer's resolution, so the result compares directly with printableArea. Page
// break lines are left out because they are not drawn; with no other lines the width is 0.
double widestLine(const QStringList& lines, const QString& pageBreakLine, const QFont& font, QPrinter& printer) {
    const QFontMetricsF metrics(font, &printer);
    double widest = 0;
    for (const QString& line : lines)
        if (line != pageBreakLine) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Counts lines between breaks without regard to the sheet's height: three lines, a break and five
// more lines give 5.
int longestPage(const QStringList& lines, const QString& pageBreakLine) {
    int longest = 0, current = 0;
    for (const QString& line : lines) {
        if (line == pageBreakLine) {
            current = 0;
            continue;
        }
        longest = std::max(longest, ++current);
    }
    return longest;
}

// Also changes the printer: the orientation of the last call is the one the job prints in.
QSizeF printableArea(QPrinter& printer, QPageLayout::Orientation orientation) {
    printer.setPageOrientation(orientation);
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

// Sets the orientation and returns the type that keep every line inside
// the printable width.
QFont fitToSheet(QPrinter& printer, const QStringList& lines, const PageTextOptions& options) {
    const double asked = options.condensed ? 7 : 10;
    QFont font = reportFont(asked);
    TextPageNeeds needs;
    needs.portraitArea = printableArea(printer, QPageLayout::Portrait);
    needs.widestLine = widestLine(lines, options.pageBreakLine, font, printer);
    needs.lineHeight = QFontMetricsF(font, &printer).height();
    needs.lineGap = kLineGap;
    needs.longestPage = longestPage(lines, options.pageBreakLine);
    const TextPageFit fit = fitTextPage(needs, asked, options.landscape);
    // Asks the printer for the real area, where fitTextPage only swapped the portrait sides, and
    // leaves the chosen orientation set.
    const QSizeF area = printableArea(printer, fit.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The widths and heights scale with the size only nearly (hinting, whole
    // pixels): measured again until the lines are inside.
    auto fits = [&](const QFont& f) {
        if (widestLine(lines, options.pageBreakLine, f, printer) > area.width()) return false;
        if (!fit.wholePages) return true;
        // The whole-pixel height of QFontMetrics is what printTextLines paginates with, so both
        // agree on how many lines a sheet takes.
        return linesThatFit(int(area.height()), QFontMetrics(f, &printer).height(), kLineGap) >= needs.longestPage;
    };
    double size = fit.pointSize;
    font = reportFont(size);
    // Each turn takes 2% off, so 7 points become 6.86, then about 6.72. The lower limit of 1 ends
    // the loop even when nothing fits.
    while (size > 1 && !fits(font)) {
        size *= 0.98;
        font = reportFont(size);
    }
    return font;
}

}  // namespace

int printTextFile(const QString& sourcePath, const PageTextOptions& options) {
    return printTextLines(TextFileReader(sourcePath).readAll(), options);
}

int printTextLines(const QStringList& lines, const PageTextOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(options.title);
    // Comes before any measuring because an installed setup may change the printer, and before the
    // painter so that a refused queue starts no job.
    preparePrinter(printer);
    const QFont font = fitToSheet(printer, lines, options);

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão de \"%1\" na impressora \"%2\".")
                             .arg(options.title, printer.printerName()));
    painter.setFont(font);
    QPen pen = painter.pen();
    pen.setWidth(3);
    painter.setPen(pen);

    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const QList<QStringList> pages =
        paginate(lines, options.pageBreakLine, linesThatFit(pageHeight, lineHeight, kLineGap));

    for (qsizetype p = 0; p < pages.size(); ++p) {
        // begin() has already opened the first sheet, so a new one is asked for only from the
        // second page on.
        if (p > 0 && !printer.newPage()) {
            painter.end();
            throw PrintError(QStringLiteral("A impressão de \"%1\" foi interrompida na página %2.")
                                 .arg(options.title).arg(p + 1));
        }
        int y = 0;
        for (const QString& line : pages[p]) {
            // drawText places the baseline, so the ascent is added to put the first line's top at
            // 0.
            painter.drawText(QPointF(0, y + metrics.ascent()), line);
            y += lineHeight + kLineGap;
        }
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("A impressão de \"%1\" não foi concluída.").arg(options.title));
    return int(pages.size());
}

}  // namespace vkd::print
