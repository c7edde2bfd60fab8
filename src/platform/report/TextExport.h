#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace vkd::report {

// The sheets as plain text, line by line in reading order. A text stands at
// the column its place on the sheet gives (one column per 1.8 mm, the pitch
// of 8-point monospace type, from the leftmost text of the document), moved
// right where it would touch the text before it. Sheets are separated by a
// line holding a form feed. Lines end with "\n" here.
QString toText(const Document& doc);

// toText written as the program's text files are (Latin-1, CR LF).
// ReportError when the file cannot be written.
void saveText(const Document& doc, const QString& path);

}  // namespace vkd::report
