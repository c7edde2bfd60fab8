/*
 * Finds out which texts a widget draws, and where, by rendering it onto a paint device that
 * produces no picture. The widget renders to RecordingDevice, whose engine turns each text item
 * into an entry of the caller's vector and drops other drawing. The rectangles are in the widget's
 * own coordinates, because the engine applies the painter's current transform to them.
 */
#include "support/DrawnTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

namespace vkd::test {

namespace {

class Recorder final : public QPaintEngine {
public:
    // Claims every feature, so QPainter leaves transforms to this engine, which is why it has to
    // track them itself.
    explicit Recorder(std::vector<DrawnText>& out) : QPaintEngine(QPaintEngine::AllFeatures), out_(out) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        // A state value is meaningful only when its dirty flag is set, so the last transform is
        // kept between updates.
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyFont) font_ = state.font();
    }
    // Pictures and shapes still arrive through these calls and are taken without a record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QFontMetricsF metrics(item.font());
        // p lies on the baseline, so the top is one ascent higher: p at (10, 50) with ascent 12,
        // height 15 and width 40 gives (10, 38, 40, 15), and a translation by (100, 20) makes it
        // (110, 58, 40, 15).
        const QRectF local(p.x(), p.y() - metrics.ascent(), item.width(), metrics.height());
        // One entry per text item, in drawing order; a string that Qt splits into items gives
        // several. A rotated text gets its bounding rectangle.
        out_.push_back({item.text(), transform_.mapRect(local)});
    }

private:
    std::vector<DrawnText>& out_;
    QTransform transform_;
    QFont font_;
};

class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(QSize size, std::vector<DrawnText>& out) : size_(size), engine_(out) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // Millimetres at 96 dots per inch in whole numbers, since 254 / 960 is 25.4 / 96: 960
        // pixels are 254 mm. It has to agree with the resolution below.
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        // With a ratio of 1, one device pixel is one widget pixel and the rectangles need no
        // scaling back.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
    // mutable because paintEngine is const but has to hand out an engine that can be changed.
    mutable Recorder engine_;
};

}  // namespace

std::vector<DrawnText> drawnTexts(QWidget& widget) {
    std::vector<DrawnText> out;
    RecordingDevice device(widget.size(), out);
    // Renders the child widgets too, so their texts are included, placed relative to this widget.
    widget.render(&device);
    return out;
}

}  // namespace vkd::test
