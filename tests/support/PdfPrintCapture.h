/*
 * Turns print jobs into one PDF in a temporary folder and answers questions about that file. The
 * constructor installs a printer setup hook that redirects the printer and counts the job; the
 * destructor puts the earlier hook back. The page, word and text readers run pdfinfo or pdftotext
 * afresh on each call and keep nothing, so call them once the printing is over.
 */
#pragma once

#include "platform/print/PrinterSetup.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>
#include <vector>

namespace vkd::test {

// Sends the page printer to a PDF file for as long as it lives, and reads the
// result back with poppler's tools.
class PdfPrintCapture {
public:
    PdfPrintCapture() {
        ensureApplication();
        path_ = dir_.filePath(QStringLiteral("job.pdf"));
        // The hook holds `this`, which is why the object cannot be copied. Each job gets the same
        // path, so after two jobs jobs() is 2 while the file is the one written last.
        previous_ = print::installPrinterSetup([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path_);
            ++jobs_;
        });
    }
    ~PdfPrintCapture() { print::installPrinterSetup(std::move(previous_)); }
    PdfPrintCapture(const PdfPrintCapture&) = delete;
    PdfPrintCapture& operator=(const PdfPrintCapture&) = delete;

    int jobs() const { return jobs_; }
    const QString& path() const { return path_; }

    // Gives -1 when the output has no "Pages:" line, as when pdfinfo could not start or nothing
    // was printed.
    int pages() const {
        const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                           .match(run(QStringLiteral("pdfinfo"), {path_}));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // A line "Page size: 595 x 842 pts" gives QSizeF(595, 842); no such line gives an invalid
    // size.
    QSizeF pageSizePoints() const {
        const auto m = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"),
                                          QRegularExpression::MultilineOption)
                           .match(run(QStringLiteral("pdfinfo"), {path_}));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    }
    struct Word {
        QString text;
        QRectF box;  // in points, from the sheet's top-left corner
    };
    // The words of one page (1-based) where they stand.
    std::vector<Word> words(int page) const {
        std::vector<Word> out;
        // The same number as first and last page limits the output to that page, and the final "-"
        // sends it to standard output, where run() reads it.
        const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), "-f", QString::number(page), "-l",
                                                               QString::number(page), path_, QStringLiteral("-")});
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        for (auto it = word.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            // Built from two corners, not from a corner and a size: x 10 to 60 and y 20 to 32 make
            // a box 50 wide and 12 high.
            out.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                 QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return out;
    }
    // The text of one page (1-based), or of every page when page is 0.
    QString text(int page = 0) const {
        QStringList args{QStringLiteral("-layout")};
        if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
        return run(QStringLiteral("pdftotext"), args << path_ << QStringLiteral("-"));
    }

private:
    static void ensureApplication() {
        if (QGuiApplication::instance()) return;
        static int argc = 1;
        static char name[] = "test";
        // The application keeps references to argc and argv, so these must last as long as it
        // does.
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    static QString run(const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        // Waits up to Qt's default of 30 seconds. A program that cannot start leaves the output
        // empty, which the readers turn into -1, an invalid size or no words.
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The folder and the PDF in it go with this object, so path() is of use only while it lives.
    QTemporaryDir dir_;
    QString path_;
    int jobs_ = 0;
    print::PrinterSetup previous_;
};

}  // namespace vkd::test
