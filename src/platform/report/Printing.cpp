/*
 * Sends a document's sheets to a printer or a PDF file, painting each with paintPage at the
 * device's own scale. configurePrinter comes first, as it sets the paper and the full-page origin
 * the sheets are drawn against; prepareForService then checks the queue, and printDocument reads
 * range and copies back from the printer. Failures travel as ReportError up to the functions that
 * face the user, which show them and return false.
 */
#include "platform/report/Printing.h"

#include "platform/print/PrintError.h"
#include "platform/print/PrinterSetup.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Value.h"
#include "platform/ui/MessageService.h"

#include <QFile>
#include <algorithm>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QCoreApplication>

namespace vkd::report {

namespace {

QPageLayout layoutFor(const QSizeF& sizeMm) {
    const bool landscape = sizeMm.width() > sizeMm.height();
    // QPageSize is given upright and the orientation separately: a 297 x 210 sheet becomes 210 x
    // 297 with Landscape. Passing the wide size with Landscape would turn it twice.
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

double pixelsPerMm(const QPaintDevice& device) { return device.logicalDpiX() / 25.4; }

QString cannotWrite(const QString& path) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path);
}

}  // namespace

void configurePrinter(QPrinter& printer, const Document& doc) {
    printer.setDocName(doc.title);
    // Puts the painter's origin at the paper's corner, where paintPage expects the sheet's corner,
    // instead of at the printable area's.
    printer.setFullPage(true);
    printer.setCopyCount(doc.copies < 1 ? 1 : doc.copies);
    if (!doc.pages.empty()) printer.setPageLayout(layoutFor(doc.pages.front().sizeMm));
}

bool printDocument(const Document& doc, QPrinter& printer, const PrintProgress& progress) {
    if (doc.pages.empty()) return true;
    int first = 1;
    int last = int(doc.pages.size());
    // The range counts from 1, and a toPage of 0 leaves the end open. With 12 sheets, 5 to 20
    // prints 5 to 12; a range wholly past the end prints nothing and counts as success.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
        if (first > last) return true;
    }
    // Three copies of sheets 5 to 12 are one pass of 8 sheets if the printer repeats them itself,
    // otherwise three passes and a total of 24.
    const int passes = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const int total = passes * (last - first + 1);
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    int done = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = first; i <= last; ++i, ++done) {
            if (progress && !progress(done, total)) {
                printer.abort();
                painter.end();
                return false;
            }
            // Beginning the painter already opened the first page, so a new one is asked for only
            // before the later sheets. done runs on across passes, so each further copy starts on
            // a fresh page.
            if (done > 0 && !printer.newPage()) {
                painter.end();
                throw ReportError(QStringLiteral("A impressão foi interrompida."));
            }
            paintPage(painter, doc.pages[size_t(i - 1)], pixelsPerMm(printer));
        }
    }
    // A closing call with done equal to total, so that a progress bar can fill; its answer is
    // ignored, as all sheets are out.
    if (progress) progress(total, total);
    painter.end();
    return true;
}

bool prepareForService(QPrinter& printer) {
    try {
        print::preparePrinter(printer);
        return true;
    } catch (const print::PrintError& e) {
        ui::showError(QString::fromUtf8(e.what()));
        return false;
    }
}

bool printOnDefaultPrinter(const Document& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    configurePrinter(printer, doc);
    // Refused before the progress window shows, so that nothing stands
    // above the message.
    if (!prepareForService(printer)) return false;
    QProgressDialog window(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, 1, parent);
    window.setWindowTitle(doc.title);
    window.setWindowModality(Qt::WindowModal);
    window.setMinimumDuration(0);
    try {
        return printDocument(doc, printer, [&](int done, int total) {
            window.setMaximum(total);
            window.setValue(done);
            // The closing call passes done equal to total, and the min keeps the label from
            // reading "9 de 8".
            window.setLabelText(QStringLiteral("Imprimindo página %1 de %2").arg(std::min(done + 1, total)).arg(total));
            // Lets a click on "Cancelar" arrive before wasCanceled is asked.
            QCoreApplication::processEvents();
            return !window.wasCanceled();
        });
    } catch (const ReportError& e) {
        ui::showError(e.message());
        return false;
    }
}

void savePdf(const Document& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("Quovantila"));
    // The first page takes its size when the painter begins, so the layout is set before that.
    if (!doc.pages.empty()) writer.setPageLayout(layoutFor(doc.pages.front().sizeMm));
    QPainter painter;
    if (!painter.begin(&writer)) throw ReportError(cannotWrite(path));
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0) {
            // The new layout applies from the next page on, so it has to be set before newPage.
            writer.setPageLayout(layoutFor(doc.pages[i].sizeMm));
            writer.newPage();
        }
        paintPage(painter, doc.pages[i], pixelsPerMm(writer));
    }
    if (!painter.end()) throw ReportError(cannotWrite(path));
    // A document without sheets still gives a valid, one-page PDF.
    if (!QFile::exists(path)) throw ReportError(cannotWrite(path));
}

}  // namespace vkd::report
