#include "platform/print/PagePrinter.h"

#include "platform/core/TextFile.h"
#include "platform/print/PrintError.h"
#include "platform/print/TextPaginator.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace vkd::print {

namespace {

// Liberation Mono has the metrics of Courier New, so columns laid out for
// that type stay where they were.
constexpr auto kFamily = "Liberation Mono";
constexpr int kLineGap = 6;  // printer pixels between lines

QFont reportFont(bool condensed) {
    QFont font(QString::fromLatin1(kFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(condensed ? 7 : 10);
    return font;
}

}  // namespace

int printTextFile(const QString& sourcePath, const PageTextOptions& options) {
    return printTextLines(TextFileReader(sourcePath).readAll(), options);
}

int printTextLines(const QStringList& lines, const PageTextOptions& options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(options.title);
    preparePrinter(printer);
    printer.setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Não foi possível iniciar a impressão de \"%1\" na impressora \"%2\".")
                             .arg(options.title, printer.printerName()));
    painter.setFont(reportFont(options.condensed));
    QPen pen = painter.pen();
    pen.setWidth(3);
    painter.setPen(pen);

    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const QList<QStringList> pages =
        paginate(lines, options.pageBreakLine, linesThatFit(pageHeight, lineHeight, kLineGap));

    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0 && !printer.newPage()) {
            painter.end();
            throw PrintError(QStringLiteral("A impressão de \"%1\" foi interrompida na página %2.")
                                 .arg(options.title).arg(p + 1));
        }
        int y = 0;
        for (const QString& line : pages[p]) {
            painter.drawText(QPointF(0, y + metrics.ascent()), line);
            y += lineHeight + kLineGap;
        }
    }
    if (!painter.end())
        throw PrintError(QStringLiteral("A impressão de \"%1\" não foi concluída.").arg(options.title));
    return int(pages.size());
}

}  // namespace vkd::print
