#pragma once

#include "platform/print/PrinterSetup.h"

#include <QString>
#include <QStringList>

namespace vkd::print {

struct PageTextOptions {
    QString title;          // the print job's name
    bool landscape = false;
    bool condensed = false;  // 7-point type instead of 10
    QString pageBreakLine;   // a line equal to it starts a new page
};

// Prints a text file on the system's printer in a Courier-metric monospace
// type, one line under the other from the top-left of the printable area.
// No line runs past the printable width: a report wider than the sheet at
// its type goes out in the orientation and the type size that keep its
// columns (TextPageFit). Returns the number of pages. Throws TextFileError
// when the file cannot be read and PrintError when the printer would not
// print the job or cannot start it.
int printTextFile(const QString& sourcePath, const PageTextOptions& options);
// The same with the file's lines already read.
int printTextLines(const QStringList& lines, const PageTextOptions& options);

}  // namespace vkd::print
