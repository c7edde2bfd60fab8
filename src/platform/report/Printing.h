#pragma once

#include "platform/report/Document.h"

#include <QString>

class QPrinter;

namespace vkd::report {

// Paper, orientation and copies of the document's first sheet, the whole
// sheet as the drawing area, the job's name. Done before a print dialog so
// that it shows the report's settings.
void configurePrinter(QPrinter& printer, const Document& doc);

// Prints the sheets (or the page range chosen in the printer) with the
// printer's copy count: by the printer where it can, otherwise by printing
// the sheets again, collated. ReportError when the printer cannot start.
void printDocument(const Document& doc, QPrinter& printer);

// A PDF file of the document, one PDF page per sheet at the sheet's size.
// ReportError when the file cannot be written.
void savePdf(const Document& doc, const QString& path);

}  // namespace vkd::report
