/*
 * Finds the bands and boxes of a laid-out page by name, scanning them in the order they are
 * stored.
 */
#include "platform/report/Document.h"

namespace vkd::report {

const BoxLook& Box::look() const {
    static const BoxLook none;
    return look_ ? *look_ : none;
}

// The first box of that name wins; the pointer may go stale once `boxes` grows or the band is
// destroyed.
const Box* PlacedBand::box(const QString& n) const {
    for (const auto& b : boxes)
        if (b.name() == n) return &b;
    return nullptr;
}

QString PlacedBand::text(const QString& n) const {
    const Box* b = box(n);
    return b ? b->text : QString();
}

QStringList Page::bandNames() const {
    QStringList names;
    for (const auto& b : bands) names << b.name;
    return names;
}

std::vector<const PlacedBand*> Page::bandsNamed(const QString& n) const {
    std::vector<const PlacedBand*> out;
    for (const auto& b : bands)
        if (b.name == n) out.push_back(&b);
    return out;
}

}  // namespace vkd::report
