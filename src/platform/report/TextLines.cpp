/*
 * Gathers the text boxes of the given bands into lines by their height on the sheet, then orders
 * each line from left to right. The lines point to the callers' boxes, so the bands must outlive
 * them.
 */
#include "platform/report/TextLines.h"

#include <algorithm>

namespace vkd::report {

namespace {

constexpr double kSameLineMm = 1.0;
constexpr double kMmPerPoint = 25.4 / 72;
constexpr double kLineSpacing = 1.15;

struct Piece {
    double top;
    const Box* box;
    QString text;
};

}  // namespace

std::vector<TextLine> textLines(const std::vector<const PlacedBand*>& bands) {
    std::vector<Piece> pieces;
    for (const PlacedBand* band : bands) {
        for (const Box& box : band->boxes) {
            if (box.kind() != BoxKind::Text || box.text.isEmpty()) continue;
            const QStringList parts = box.text.split(u'\n');
            // At 8 points a line is 8 * 25.4 / 72 * 1.15, about 3.25 mm; empty parts are skipped
            // below but still count in the offset.
            const double step = box.look().pointSize * kMmPerPoint * kLineSpacing;
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (!parts[i].isEmpty()) pieces.push_back({box.rect.top() + double(i) * step, &box, parts[i]});
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    std::vector<TextLine> lines;
    for (const Piece& p : pieces) {
        // Measured from the line's first piece, so lines do not drift: tops 10.0, 10.8 and 11.6
        // give two lines, the last starting anew.
        if (lines.empty() || p.top > lines.back().top + kSameLineMm) lines.push_back({p.top, {}, {}});
        lines.back().boxes.push_back(p.box);
        lines.back().texts.push_back(p.text);
    }
    for (TextLine& line : lines) {
        // Sorts positions rather than boxes, so each text stays with its box.
        std::vector<size_t> order(line.boxes.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return line.boxes[a]->rect.left() < line.boxes[b]->rect.left(); });
        TextLine sorted{line.top, {}, {}};
        for (size_t i : order) {
            sorted.boxes.push_back(line.boxes[i]);
            sorted.texts.push_back(line.texts[i]);
        }
        line = std::move(sorted);
    }
    return lines;
}

}  // namespace vkd::report
