#pragma once

#include <QList>
#include <QStringList>

namespace vkd::print {

// How many lines of `lineHeight` fit on a page when each line starts
// `lineHeight + lineGap` below the one before; at least one, so a page always
// takes a line.
int linesThatFit(int pageHeight, int lineHeight, int lineGap);

// The lines of a text report laid out on pages. A line equal to
// `pageBreakLine` starts a new page and is not printed; a page that is full
// also starts a new one, so no line falls below the page edge. There is
// always at least one page.
QList<QStringList> paginate(const QStringList& lines, const QString& pageBreakLine, int linesPerPage);

}  // namespace vkd::print
