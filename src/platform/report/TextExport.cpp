/*
 * Turns a laid-out document into plain text on a character grid. The leftmost text of the whole
 * document becomes column 0, textLines groups each sheet's boxes into lines, and lineText pads
 * every text out to its column. Saving splits that same text again and hands it to the file writer
 * line by line.
 */
#include "platform/report/TextExport.h"

#include "platform/core/TextFile.h"
#include "platform/report/TextLines.h"
#include "platform/report/Value.h"

#include <cmath>
#include <limits>

namespace vkd::report {

namespace {

constexpr double kColumnMm = 1.8;

std::vector<const PlacedBand*> bandsOf(const Page& page) {
    std::vector<const PlacedBand*> out;
    for (const auto& b : page.bands) out.push_back(&b);
    return out;
}

// With the origin at 10 mm, a text at 28 mm lands in column 18 / 1.8 = 10.
int column(double mm, double origin) { return int(std::lround((mm - origin) / kColumnMm)); }

QString lineText(const TextLine& line, double origin) {
    QString out;
    for (size_t i = 0; i < line.boxes.size(); ++i) {
        const Box& box = *line.boxes[i];
        const QString& text = line.texts[i];
        const int len = int(text.size());
        int start = 0;
        switch (box.look().align) {
        case Align::Left: start = column(box.rect.left(), origin); break;
        case Align::Right: start = column(box.rect.right(), origin) - len; break;
        case Align::Center: start = column(box.rect.center().x(), origin) - len / 2; break;
        }
        // Keeps at least one space between texts and the padding count from going negative: after
        // 12 characters the next text starts at column 13 or later.
        const int earliest = out.isEmpty() ? 0 : int(out.size()) + 1;
        start = std::max(start, earliest);
        out += QString(start - out.size(), u' ');
        out += text;
    }
    return out;
}

}  // namespace

QString toText(const Document& doc) {
    // Taken over all pages so that columns line up from sheet to sheet; without any text it stays
    // at the maximum, but then no line is there to use it.
    double origin = std::numeric_limits<double>::max();
    for (const auto& page : doc.pages)
        for (const auto& band : page.bands)
            for (const auto& box : band.boxes)
                if (box.kind() == BoxKind::Text && !box.text.isEmpty()) origin = std::min(origin, box.rect.left());
    QString out;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0) out += QStringLiteral("\f\n");
        for (const TextLine& line : textLines(bandsOf(doc.pages[p]))) out += lineText(line, origin) + u'\n';
    }
    return out;
}

void saveText(const Document& doc, const QString& path) {
    QString text = toText(doc);
    // The last line's "\n" would otherwise split into an extra empty line.
    if (text.endsWith(u'\n')) text.chop(1);
    try {
        TextFileWriter writer(path);
        if (!text.isEmpty())
            for (const QString& line : text.split(u'\n')) writer.writeLine(line);
        writer.close();
    } catch (const TextFileError& e) {
        throw ReportError(QString::fromUtf8(e.what()));
    }
}

}  // namespace vkd::report
