#pragma once

#include "platform/report/Document.h"

#include <QString>

namespace vkd::report {

// The document as one worksheet: every line of text becomes a row, every
// text a cell in the column of its left edge (texts that start at the same
// place on the sheet share a column). Amounts, other numbers and dates are
// written as numbers with their mask as the cell format, never as text;
// bold, colours and backgrounds are kept. What only paging prints (page
// headers after the first sheet, column headers repeated on new sheets,
// page footers before the last) is left out. ReportError when the file
// cannot be written.
void saveXlsx(const Document& doc, const QString& path);

}  // namespace vkd::report
