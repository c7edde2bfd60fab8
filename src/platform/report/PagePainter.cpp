/*
 * Paints a laid-out sheet through a QPainter, whichever device that painter draws on. paintPage
 * scales the painter to tenths of a millimetre, then walks the bands and their boxes in stored
 * order, so a later box covers an earlier one. The box's kind picks the helper, and each helper
 * turns the millimetre rectangle into those units itself. Nothing is kept between calls.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextFit.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

namespace vkd::report {

namespace {

// Drawing happens in tenths of a millimetre: small enough for exact
// placement, large enough that type is never hinted at a few pixels.
constexpr double kUnitsPerMm = 10;
constexpr double kMmPerPoint = 25.4 / 72;

QRectF units(const QRectF& mm) {
    return QRectF(mm.x() * kUnitsPerMm, mm.y() * kUnitsPerMm, mm.width() * kUnitsPerMm, mm.height() * kUnitsPerMm);
}

// Worked through at 96 dpi: 10 pt is 3.53 mm, or 35.3 units, and the font is asked for at 26.5 pt.
// The device turns that back into 35.3 pixels, which the painter's scale then treats as units.
QFont fontFor(const Box& box, const QPaintDevice& device) {
    // A point size as the device reads it, so that the type is
    // the look's point size high in sheet units.
    return boxFont(box, box.look().pointSize * kMmPerPoint * kUnitsPerMm * 72.0 / device.logicalDpiY());
}

Qt::Alignment horizontal(Align a) {
    switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Left: break;
    }
    return Qt::AlignLeft;
}

void paintText(QPainter& p, const Box& box) {
    const BoxLook& look = box.look();
    const QRectF r = units(box.rect);
    if (look.background.isValid()) p.fillRect(r, look.background);
    if (box.text.isEmpty()) return;
    p.setFont(fontFor(box, *p.device()));
    p.setPen(look.color);
    // Without TextDontClip, drawText would cut the type at the box's edges. The clip for fitted
    // text is set separately below.
    int flags = int(horizontal(look.align)) | Qt::TextDontClip;
    flags |= look.wraps() ? (Qt::AlignTop | Qt::TextWordWrap) : Qt::AlignVCenter;
    if (box.fitted) {
        // Sideways only: type taller than its box still shows whole.
        p.save();
        // The clip reaches one box height above and one below, so a box 50 units high lets type
        // show over 150. Intersecting keeps whatever clip the caller set, such as the preview's
        // sheet edge.
        p.setClipRect(QRectF(r.left(), r.top() - r.height(), r.width(), 3 * r.height()), Qt::IntersectClip);
    }
    p.drawText(r, flags, box.text);
    if (box.fitted) p.restore();
}

void paintShape(QPainter& p, const Box& box) {
    const BoxLook& look = box.look();
    const QRectF r = units(box.rect);
    QPen pen(look.color, look.penWidth * kUnitsPerMm);
    // Flat caps end a line exactly at the box's edge; Qt's default square cap would add half the
    // pen's width at each end.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(look.background.isValid() ? QBrush(look.background) : QBrush(Qt::NoBrush));
    switch (look.shape) {
    case ShapeKind::Rectangle: p.drawRect(r); break;
    case ShapeKind::HorizontalLine: p.drawLine(QLineF(r.left(), r.center().y(), r.right(), r.center().y())); break;
    case ShapeKind::VerticalLine: p.drawLine(QLineF(r.center().x(), r.top(), r.center().x(), r.bottom())); break;
    case ShapeKind::TopAndBottom:
        p.drawLine(QLineF(r.topLeft(), r.topRight()));
        p.drawLine(QLineF(r.bottomLeft(), r.bottomRight()));
        break;
    case ShapeKind::LeftAndRight:
        p.drawLine(QLineF(r.topLeft(), r.bottomLeft()));
        p.drawLine(QLineF(r.topRight(), r.bottomRight()));
        break;
    }
}

void paintImage(QPainter& p, const Box& box) {
    const QImage& image = box.look().image;
    if (image.isNull()) return;
    const QRectF r = units(box.rect);
    QSizeF size = image.size();
    // The image keeps its proportions and is centred in what is left: 400 x 200 pixels in a 300 x
    // 300 unit box become 300 x 150, placed 75 units down.
    size.scale(r.size(), Qt::KeepAspectRatio);
    const QRectF target(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                        size.width(), size.height());
    p.drawImage(target, image);
}

}  // namespace

// The save and restore pair matters to callers that paint several sheets with one painter: without
// it the scale would multiply from sheet to sheet.
void paintPage(QPainter& painter, const Page& page, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerMm / kUnitsPerMm, pixelsPerMm / kUnitsPerMm);
    for (const auto& band : page.bands) {
        for (const auto& box : band.boxes) {
            switch (box.kind()) {
            case BoxKind::Text: paintText(painter, box); break;
            case BoxKind::Shape: paintShape(painter, box); break;
            case BoxKind::Image: paintImage(painter, box); break;
            }
        }
    }
    painter.restore();
}

}  // namespace vkd::report
