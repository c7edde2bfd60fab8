#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

namespace vkd::print {

struct PageTextOptions {
    QString title;          // the print job's name
    bool landscape = false;
    bool condensed = false;  // 7-point type instead of 10
    QString pageBreakLine;   // a line equal to it starts a new page
};

// Prints a text file on the system's printer in a Courier-metric monospace
// type, one line under the other from the top-left of the printable area.
// Returns the number of pages. Throws TextFileError when the file cannot be
// read and PrintError when the printer cannot start the job.
int printTextFile(const QString& sourcePath, const PageTextOptions& options);
// The same with the file's lines already read.
int printTextLines(const QStringList& lines, const PageTextOptions& options);

// Chooses the printer of printTextFile before the job starts (by default the
// system's default printer, untouched). A setup may pick another printer or
// a PDF file. Returns the setup that was installed; an empty one restores
// the default.
using PrinterSetup = std::function<void(QPrinter&)>;
PrinterSetup installPrinterSetup(PrinterSetup setup);

}  // namespace vkd::print
