/*
 * Replaces the two ways out to a printer, the page printer's setup and the runner of CUPS
 * programs, with hooks that fail the running test and divert the job. A capture installed later
 * takes the place of a hook here and, as PdfPrintCapture does, puts it back when it ends.
 */
#include "support/PrintGuard.h"

#include "platform/print/CupsClient.h"
#include "platform/print/PrinterSetup.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vkd::test {

namespace {

QTemporaryDir& escapedJobs() {
    // Static, so the folder outlives installPrintGuard(), whose hooks use it later.
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

void installPrintGuard() {
    // Qt asks libcups for the printers; libcups then finds no service.
    qputenv("CUPS_SERVER", QDir(escapedJobs().path()).filePath(QStringLiteral("no-print-service")).toLocal8Bit());
    print::installPrinterSetup([](QPrinter& printer) {
        // ADD_FAILURE records the failure without leaving the function, so the redirection to a
        // file below still happens.
        ADD_FAILURE() << "a test printed \"" << printer.docName().toStdString()
                      << "\" on the machine's printer: capture it (PdfPrintCapture or CupsStandIn)";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(escapedJobs().filePath(QStringLiteral("escaped.pdf")));
    });
    print::installCupsRunner([](const QString& program, const QStringList& args, const QByteArray&) {
        ADD_FAILURE() << "a test ran " << program.toStdString() << " " << args.join(u' ').toStdString()
                      << " on the machine's print service: capture it (CupsStandIn)";
        print::CupsAnswer none;
        none.started = false;
        return none;
    });
}

}  // namespace vkd::test
