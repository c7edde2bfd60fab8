#pragma once

#include <functional>

class QPrinter;

namespace vkd::print {

// Every page job the program sends to the print service (text reports on a
// page printer, graphic reports, charts) passes here before it starts. A
// printer that writes a file the program chose is left alone. For the
// others the default preparation is checkPrinterQueue; an installed setup
// takes its place (tests send the job to a file, or answer as the service
// would). Throws PrintError when the job would not print.
void preparePrinter(QPrinter& printer);

// Throws PrintError, in the user's words, when the queue the printer sends
// to (Qt's choice, or the service's default when Qt found no printer) is
// missing, not accepting jobs or paused, or the service is not running.
void checkPrinterQueue(const QPrinter& printer);

// Returns the setup that was installed; an empty one restores the default.
using PrinterSetup = std::function<void(QPrinter&)>;
PrinterSetup installPrinterSetup(PrinterSetup setup);

}  // namespace vkd::print
