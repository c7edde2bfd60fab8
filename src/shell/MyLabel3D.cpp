/*
 * Draws a label whose text gets a raised, sunken or shadowed look, and reports when the mouse
 * leaves it. The setters store colours, offsets and style; paintEvent draws the same caption
 * several times, shifted copies first and the real text last so that it lies on top.
 */
#include "shell/MyLabel3D.h"

#include "platform/ui/Colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr qint64 kWhite = 16777215;
}

// Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent would
// miss plain hovering.
TMyLabel3D::TMyLabel3D(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

void TMyLabel3D::setAStyle3D(T3DEffect style) { assign(style_, style); }
void TMyLabel3D::setAShadeRightBottom(qint64 color) { assign(shadeRightBottom_, color); }
void TMyLabel3D::setAHShadeOffSet(int offset) { assign(hOffset_, offset); }
void TMyLabel3D::setAVShadeOffSet(int offset) { assign(vOffset_, offset); }
void TMyLabel3D::setTransparent(bool transparent) { assign(transparent_, transparent); }
void TMyLabel3D::setColor(qint64 color) { assign(color_, color); }
void TMyLabel3D::setShowAccelChar(bool show) { assign(showAccelChar_, show); }

void TMyLabel3D::setAShadeLeftTop(qint64 color) {
    // While the flag is on, the colour is fixed to white and new values are dropped.
    if (shadeLTSet_) return;
    assign(shadeLeftTop_, color);
}

void TMyLabel3D::setAShadeLTSet(bool on) {
    // Acting only on a change matters: a second call with true would otherwise save white over the
    // remembered colour.
    if (on != shadeLTSet_) {
        shadeLTSet_ = on;
        if (on) {
            savedShadeLeftTop_ = shadeLeftTop_;
            shadeLeftTop_ = kWhite;
        } else {
            shadeLeftTop_ = savedShadeLeftTop_;
        }
    }
    update();
}

void TMyLabel3D::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    if (!transparent_) painter.fillRect(rect(), vkd::ui::colorFromNumber(color_));
    painter.setFont(font());

    int flags = int(alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs;
    flags |= showAccelChar_ ? Qt::TextShowMnemonic : 0;
    QString caption = text();
    // An empty caption, or a lone "&" taken as an accelerator mark, is drawn as one space.
    if (caption.isEmpty() || (showAccelChar_ && caption == QLatin1String("&"))) caption = QStringLiteral(" ");

    auto pass = [&](int dx, int dy, const QColor& color) {
        painter.setPen(color);
        painter.drawText(area.translated(dx, dy), flags, caption);
    };
    const QColor rightBottom = vkd::ui::colorFromNumber(shadeRightBottom_);
    const QColor leftTop = vkd::ui::colorFromNumber(shadeLeftTop_);
    switch (style_) {
    case Raised3d:
        pass(1, 1, rightBottom);
        pass(-1, -1, leftTop);
        break;
    // Same offsets as the raised style with the two colours swapped, which makes the text look
    // pressed in.
    case Resit3d:
        pass(1, 1, leftTop);
        pass(-1, -1, rightBottom);
        break;
    case Shadowed3d:
        pass(hOffset_, vOffset_, rightBottom);
        break;
    case Normal3d:
        break;
    }
    const QColor textColor = isEnabled() ? palette().color(QPalette::WindowText)
                                         : palette().color(QPalette::Disabled, QPalette::WindowText);
    pass(0, 0, textColor);
}

void TMyLabel3D::mouseMoveEvent(QMouseEvent* event) {
    // The grab keeps move events coming after the pointer has left the label, so the test below
    // can see it outside.
    if (QWidget::mouseGrabber() != this) grabMouse();
    const QPoint p = event->position().toPoint();
    // The far edge counts as inside: at width 100, x = 100 keeps the grab and x = 101 ends it.
    if (p.x() < 0 || p.y() < 0 || p.x() > width() || p.y() > height()) {
        releaseMouse();
        emit OnMouseOut();
    }
    QLabel::mouseMoveEvent(event);
}
