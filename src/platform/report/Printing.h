#pragma once

#include "platform/report/Document.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace vkd::report {

// Paper, orientation and copies of the document's first sheet, the whole
// sheet as the drawing area, the job's name. Done before a print dialog so
// that it shows the report's settings.
void configurePrinter(QPrinter& printer, const Document& doc);

// Told before each sheet goes out (sheets done, sheets in all); false
// cancels the job.
using PrintProgress = std::function<bool(int done, int total)>;

// Prints the sheets (or the page range chosen in the printer) with the
// printer's copy count: by the printer where it can, otherwise by printing
// the sheets again, collated. ReportError when the printer cannot start.
// False when the progress callback cancelled the job.
bool printDocument(const Document& doc, QPrinter& printer, const PrintProgress& progress = {});

// Readies a printer bound for the print service (print::preparePrinter);
// a queue that would not print the job is shown to the user with its cause.
// False when nothing may be sent.
bool prepareForService(QPrinter& printer);

// The report dialogs' "Imprimir": the default printer, the document's
// copies, a progress window that can cancel. A failure is shown to the user.
// True when every sheet went out.
bool printOnDefaultPrinter(const Document& doc, QWidget* parent = nullptr);

// A PDF file of the document, one PDF page per sheet at the sheet's size.
// ReportError when the file cannot be written.
void savePdf(const Document& doc, const QString& path);

}  // namespace vkd::report
