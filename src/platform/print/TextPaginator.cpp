/*
 * Splits a report's lines into pages, at break lines and wherever a page is full.
 */
#include "platform/print/TextPaginator.h"

#include <algorithm>

namespace vkd::print {

int linesThatFit(int pageHeight, int lineHeight, int lineGap) {
    const int step = lineHeight + lineGap;
    if (step <= 0 || pageHeight < lineHeight) return 1;
    // The last line needs no gap: height 100, lines of 20 and gap 6 give 80 / 26 + 1 = 4.
    return std::max(1, (pageHeight - lineHeight) / step + 1);
}

QList<QStringList> paginate(const QStringList& lines, const QString& pageBreakLine, int linesPerPage) {
    const int capacity = std::max(1, linesPerPage);
    QList<QStringList> pages(1);
    for (const QString& line : lines) {
        if (line == pageBreakLine) {
            // Two breaks in a row leave an empty page.
            pages.append(QStringList());
            continue;
        }
        if (pages.last().size() >= capacity) pages.append(QStringList());
        pages.last().append(line);
    }
    return pages;
}

}  // namespace vkd::print
