#include "platform/print/PrinterSetup.h"

#include "platform/print/PrintQueue.h"

#include <QPrinter>

namespace vkd::print {

namespace {

PrinterSetup& installedSetup() {
    static PrinterSetup setup;
    return setup;
}

// Qt prints to a file of its own (and starts no job) only when it was given
// one; without a file and without a printer it has found no printer at all.
bool boundForService(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat || printer.outputFileName().isEmpty();
}

}  // namespace

void preparePrinter(QPrinter& printer) {
    if (!boundForService(printer)) return;
    if (installedSetup())
        installedSetup()(printer);
    else
        checkPrinterQueue(printer);
}

void checkPrinterQueue(const QPrinter& printer) {
    // Qt's print engine sends the finished job to CUPS without telling
    // whether CUPS took it, so the queue is asked first.
    const QString queue =
        printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().section(u'/', 0, 0) : QString();
    checkQueue(queue, JobKind::Pages);
}

PrinterSetup installPrinterSetup(PrinterSetup setup) {
    PrinterSetup previous = std::move(installedSetup());
    installedSetup() = std::move(setup);
    return previous;
}

}  // namespace vkd::print
