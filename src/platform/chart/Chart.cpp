/*
 * Draws the first active series with Qt Charts and lays its own marks and legend over the plot.
 * Changes to the series or settings go through changed, which queues a single rebuild for the
 * event loop; callers that need the drawing at once run it early through ensureBuilt. A rebuild
 * discards the Qt series, axes and marks and makes them again from the stored points, so no
 * pointer to them may be kept across it. The overlays are placed at the end of a rebuild and again
 * when the plot area moves. Clicks come back as point indexes, which works because the drawn items
 * keep the order of the points.
 */
#include "platform/chart/Chart.h"

#include "platform/chart/AxisTicks.h"
#include "platform/print/PrinterSetup.h"
#include "platform/ui/MessageService.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <stdexcept>

namespace vkd::chart {

namespace {

// Share of the plot area's shorter side that the pie's diameter takes.
constexpr qreal kPieSize = 0.7;
constexpr int kLegendGap = 12;

// Category labels must differ from each other; equal ones get invisible
// tails.
QStringList distinctLabels(const std::vector<ChartPoint>& points) {
    QStringList out;
    for (const ChartPoint& p : points) {
        // QBarCategoryAxis ignores a category it already holds, which would shift the labels after
        // it. Of three points called "Jan", the second gets one zero-width space and the third
        // two.
        QString label = p.label;
        while (out.contains(label)) label += QChar(0x200B);
        out << label;
    }
    return out;
}

// The first point colours the whole series; red stands in when there are no points or that colour
// is invalid.
QColor pointColour(const std::vector<ChartPoint>& points) {
    return points.empty() || !points.front().color.isValid() ? QColor(Qt::red) : points.front().color;
}

// A shaded fill that gives bars and areas their raised look.
QBrush shaded(const QColor& c, bool horizontal) {
    // The gradient runs across the bar's thickness: left to right for an upright bar, top to
    // bottom for a horizontal one. Object bounding mode makes 0 to 1 span the shape, whatever its
    // size.
    QLinearGradient g(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(0.45, c);
    g.setColorAt(1, c.darker(170));
    return QBrush(g);
}

QBrush rounded(const QColor& c) {
    // The centre lies up and to the left of the middle, so the light seems to fall from there.
    QRadialGradient g(0.35, 0.35, 0.9);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, c.lighter(160));
    g.setColorAt(1, c.darker(160));
    return QBrush(g);
}

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent), chart_(new QChart), view_(new QChartView) {
    chart_->setAnimationOptions(QChart::NoAnimation);
    chart_->legend()->hide();  // the legend is our own plain texts
    // The view starts with a chart of its own, which setChart releases but
    // does not delete.
    QChart* initial = view_->chart();
    view_->setChart(chart_);
    delete initial;
    view_->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // As a child item of the chart, the legend is deleted with it.
    legend_ = new QGraphicsTextItem(chart_);
    legend_->setVisible(false);
    // Qt lays the plot out again on a resize or a margin change, after which marks placed earlier
    // would sit beside the wrong spots.
    connect(chart_, &QChart::plotAreaChanged, this, [this] { placeOverlays(); });
}

Chart::~Chart() {
    // A chart the view no longer holds in its scene would outlive it.
    const QPointer<QChart> chart = chart_;
    // If deleting the view takes the chart along, the QPointer turns null and the delete below
    // does nothing; a raw pointer would be deleted twice.
    delete view_;
    delete chart.data();
}

ChartSeries& Chart::addSeries(SeriesKind kind, const QString& title) {
    // Each series is held by pointer, so references returned earlier stay valid when the vector
    // grows. The callback lets a series ask for a redraw by itself.
    series_.push_back(std::make_unique<ChartSeries>(kind, title, [this] { changed(); }));
    changed();
    return *series_.back();
}

int Chart::shownIndex() const {
    for (size_t i = 0; i < series_.size(); ++i)
        if (series_[i]->active()) return int(i);
    return -1;
}

void Chart::clearPoints() {
    for (auto& s : series_) s->clear();
}

void Chart::setTitleLines(const QStringList& lines) {
    title_ = lines;
    QStringList html;
    for (const QString& l : lines) html << l.toHtmlEscaped();
    // The title is rendered as HTML to get line breaks, so the lines are escaped first; otherwise
    // a "<" in a name would be read as markup. It needs no rebuild.
    chart_->setTitle(html.join(QStringLiteral("<br>")));
}

void Chart::setValueAxisFormat(const QString& format) {
    axisFormat_ = format;
    changed();
}

QStringList Chart::valueAxisLabels() {
    // The labels are filled in by buildAxes, so a pending rebuild must run first. They are empty
    // for a pie or a series without points.
    ensureBuilt();
    return axisLabels_;
}

void Chart::setView3D(bool on) {
    if (view3D_ == on) return;
    view3D_ = on;
    changed();
}

void Chart::setDepth(int percent) {
    // Depth affects only the width of bars in the 3-D look.
    depth_ = std::clamp(percent, 0, 100);
    changed();
}

void Chart::setOrthogonal(bool on) {
    if (orthogonal_ == on) return;
    orthogonal_ = on;
    changed();
}

void Chart::setLegendVisible(bool on) {
    if (legendVisible_ == on) return;
    legendVisible_ = on;
    changed();
}

void Chart::setLegendText(LegendText text) {
    legendText_ = std::move(text);
    changed();
}

QString Chart::legendText(const ChartPoint& point, int index) const {
    return legendText_ ? legendText_(point, index) : point.label;
}

QStringList Chart::legendLines() const {
    QStringList out;
    const int shown = shownIndex();
    // An empty list also tells rebuild to hide the legend and give its space back to the plot.
    if (!legendVisible_ || shown < 0) return out;
    const auto& points = series(shown).points();
    for (size_t i = 0; i < points.size(); ++i) out << legendText(points[i], int(i));
    return out;
}

QString Chart::markText(int s, int index) const {
    const ChartSeries& def = series(s);
    if (!def.marksVisible()) return QString();
    // With the marks visible, an index outside the points throws std::out_of_range.
    const ChartPoint& p = def.points().at(size_t(index));
    return def.marksShow() == MarksShow::LegendText ? legendText(p, index) : p.value.format(def.valueFormat());
}

QWidget* Chart::viewport() const { return view_->viewport(); }

void Chart::changed() {
    if (pending_) return;
    pending_ = true;
    // The timer is bound to this object, so it does not fire once the chart is destroyed. If
    // ensureBuilt has already run by then, the pending flag is clear and the call does nothing.
    QTimer::singleShot(0, this, [this] { ensureBuilt(); });
}

void Chart::ensureBuilt() {
    if (!pending_) return;
    pending_ = false;
    rebuild();
}

void Chart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A chart changed just before it is shown is drawn now and not one event later.
    ensureBuilt();
}

void Chart::rebuild() {
    for (QGraphicsSimpleTextItem* m : marks_) delete m;
    marks_.clear();
    chart_->removeAllSeries();
    for (QAbstractAxis* a : chart_->axes()) {
        // removeAxis hands ownership back to the caller, hence the delete; removeAllSeries deletes
        // the series itself.
        chart_->removeAxis(a);
        delete a;
    }
    axisLabels_.clear();
    drawn_ = nullptr;
    drawnIndex_ = shownIndex();
    chart_->setDropShadowEnabled(view3D_);

    if (drawnIndex_ >= 0) {
        const ChartSeries& def = series(drawnIndex_);
        const auto& points = def.points();
        const QColor colour = pointColour(points);
        switch (def.kind()) {
        case SeriesKind::Line: {
            auto* s = new QLineSeries;
            // The x value is the point's index, which is also its place on the category axis, so a
            // click at x 1.8 rounds to point 2.
            for (size_t i = 0; i < points.size(); ++i) s->append(qreal(i), points[i].value.toDouble());
            QPen pen(colour);
            pen.setWidth(view3D_ ? 4 : 2);
            s->setPen(pen);
            s->setPointsVisible(true);
            // Points with a colour of their own override the pen colour of the line.
            for (size_t i = 0; i < points.size(); ++i)
                if (points[i].color.isValid())
                    s->setPointConfiguration(int(i), {{QXYSeries::PointConfiguration::Color, points[i].color}});
            connect(s, &QLineSeries::clicked, this, [this](const QPointF& p) { clicked(qRound(p.x())); });
            drawn_ = s;
            break;
        }
        case SeriesKind::Area: {
            auto* upper = new QLineSeries;
            for (size_t i = 0; i < points.size(); ++i) upper->append(qreal(i), points[i].value.toDouble());
            auto* s = new QAreaSeries(upper);
            upper->setParent(s);  // the area series does not own its line
            s->setColor(colour);
            s->setBorderColor(colour.darker(150));
            if (view3D_) s->setBrush(shaded(colour, false));
            connect(s, &QAreaSeries::clicked, this, [this](const QPointF& p) { clicked(qRound(p.x())); });
            drawn_ = s;
            break;
        }
        case SeriesKind::Bar:
        case SeriesKind::HorizontalBar: {
            const bool horizontal = def.kind() == SeriesKind::HorizontalBar;
            QAbstractBarSeries* s = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                               : static_cast<QAbstractBarSeries*>(new QBarSeries);
            auto* set = new QBarSet(def.title());
            // One set holds all the points, so the index Qt reports for a clicked bar is the
            // point's index.
            for (const ChartPoint& p : points) set->append(p.value.toDouble());
            set->setColor(colour);
            set->setBorderColor(colour.darker(150));
            if (view3D_) set->setBrush(shaded(colour, horizontal));
            s->append(set);
            // Deeper bars are drawn narrower: depth 0 gives 0.8 of the category's width, 20 gives
            // 0.74 and 100 gives 0.5. The flat look uses 0.7.
            s->setBarWidth(view3D_ ? 0.5 + 0.3 * (100 - depth_) / 100.0 : 0.7);
            connect(s, &QAbstractBarSeries::clicked, this, [this](int index, QBarSet*) { clicked(index); });
            drawn_ = s;
            break;
        }
        case SeriesKind::Pie: {
            auto* s = new QPieSeries;
            s->setPieSize(kPieSize);
            for (size_t i = 0; i < points.size(); ++i) {
                // A negative value counts as zero but still gets a slice, so slice positions match
                // point indexes for clicks and for pointPosition.
                QPieSlice* slice = s->append(markText(drawnIndex_, int(i)), std::max(0.0, points[i].value.toDouble()));
                const QColor c = points[i].color.isValid() ? points[i].color : colour;
                slice->setColor(c);
                slice->setBorderColor(c.darker(170));
                if (view3D_ && !orthogonal_) slice->setBrush(rounded(c));
                // A slice of nothing has nowhere to point its mark.
                slice->setLabelVisible(def.marksVisible() && slice->value() > 0);
            }
            connect(s, &QPieSeries::clicked, this, [this, s](QPieSlice* slice) { clicked(int(s->slices().indexOf(slice))); });
            drawn_ = s;
            break;
        }
        }
        // The series must be in the chart before axes can be attached to it.
        chart_->addSeries(drawn_);
        // A pie has no axes and carries its marks as slice labels; without points there are no
        // categories to build.
        if (def.kind() != SeriesKind::Pie && !points.empty()) {
            buildAxes(drawn_, def, def.kind() == SeriesKind::HorizontalBar);
            buildMarks(def);
        }
    }

    const QStringList lines = legendLines();
    legend_->setPlainText(lines.join(u'\n'));
    legend_->setVisible(!lines.isEmpty());
    // The right margin keeps the plot clear of the legend: a text 80 wide reserves 92, plus the 10
    // that placeOverlays leaves at the edge.
    const int right = lines.isEmpty() ? 0 : int(legend_->boundingRect().width()) + kLegendGap;
    QMargins m = chart_->margins();
    m.setRight(right + 10);
    chart_->setMargins(m);
    placeOverlays();
}

void Chart::buildAxes(QAbstractSeries* s, const ChartSeries& def, bool horizontal) {
    const auto& points = def.points();
    auto* categories = new QBarCategoryAxis;
    categories->append(distinctLabels(points));
    // Starting both at zero keeps the base line in range even when the values all have the same
    // sign.
    double lowest = 0, highest = 0;
    for (const ChartPoint& p : points) {
        lowest = std::min(lowest, p.value.toDouble());
        highest = std::max(highest, p.value.toDouble());
    }
    const AxisTicks ticks = axisTicks(lowest, highest);
    auto* values = new QCategoryAxis;
    // By default the labels stand in the middle of each range; here they must stand at the tick
    // itself.
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setStartValue(ticks.low());
    axisLabels_ = ticks.labels(axisFormat_);
    for (size_t i = 0; i < ticks.values.size(); ++i) values->append(axisLabels_[qsizetype(i)], ticks.values[i]);
    values->setRange(ticks.low(), ticks.high());
    chart_->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart_->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    // Attaching works only for axes the chart already has, so this follows addAxis.
    s->attachAxis(categories);
    s->attachAxis(values);
}

void Chart::buildMarks(const ChartSeries& def) {
    if (!def.marksVisible()) return;
    for (size_t i = 0; i < def.points().size(); ++i) {
        auto* m = new QGraphicsSimpleTextItem(markText(drawnIndex_, int(i)), chart_);
        // Keeps the marks in front of the drawn series.
        m->setZValue(10);
        marks_.push_back(m);
    }
}

void Chart::placeOverlays() {
    if (drawn_ && drawnIndex_ >= 0) {
        const ChartSeries& def = series(drawnIndex_);
        const bool horizontal = def.kind() == SeriesKind::HorizontalBar;
        // Points can change while a rebuild is pending, and a resize may call this before it runs;
        // the second bound then stops reads past the new points.
        for (size_t i = 0; i < marks_.size() && i < def.points().size(); ++i) {
            const qreal v = def.points()[i].value.toDouble();
            const QPointF at = chart_->mapToPosition(horizontal ? QPointF(v, qreal(i)) : QPointF(qreal(i), v), drawn_);
            const QRectF r = marks_[i]->boundingRect();
            // A horizontal bar has its mark to the right of its end, centred on its height; other
            // kinds have it centred just above the point.
            marks_[i]->setPos(horizontal ? QPointF(at.x() + 4, at.y() - r.height() / 2)
                                         : QPointF(at.x() - r.width() / 2, at.y() - r.height() - 3));
        }
    }
    if (legend_->isVisible()) {
        const QRectF plot = chart_->plotArea();
        // Right-aligned in the margin reserved by rebuild, level with the top of the plot.
        legend_->setPos(chart_->size().width() - legend_->boundingRect().width() - 10, plot.top());
    }
}

void Chart::clicked(int index) {
    // A click rounded to a place outside the points, a slice not found (-1) or points removed
    // since the drawing end here without a signal.
    if (drawnIndex_ < 0 || index < 0 || index >= int(series(drawnIndex_).points().size())) return;
    emit pointClicked(drawnIndex_, index);
}

QPoint Chart::pointPosition(int index) {
    ensureBuilt();
    if (!drawn_ || drawnIndex_ < 0) return {};
    const ChartSeries& def = series(drawnIndex_);
    // The index must belong to the shown series; another one throws std::out_of_range.
    const qreal v = def.points().at(size_t(index)).value.toDouble();
    QPointF scene;
    switch (def.kind()) {
    case SeriesKind::Line:
        scene = chart_->mapToPosition(QPointF(index, v), drawn_);
        break;
    case SeriesKind::Area:
    case SeriesKind::Bar:
        // Half the value lies inside the bar or area, where a click would hit it, and not on its
        // edge.
        scene = chart_->mapToPosition(QPointF(index, v / 2), drawn_);
        break;
    case SeriesKind::HorizontalBar:
        scene = chart_->mapToPosition(QPointF(v / 2, index), drawn_);
        break;
    case SeriesKind::Pie: {
        auto* pie = static_cast<QPieSeries*>(drawn_);
        const QPieSlice* slice = pie->slices().at(index);
        const QRectF plot = chart_->plotArea();
        // In a plot of 300 by 200 the radius is 100 times 0.7, so 70, and the point below lies 42
        // from the centre.
        const qreal radius = std::min(plot.width(), plot.height()) / 2 * pie->pieSize();
        // Angles run clockwise from twelve o'clock.
        const qreal angle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
        // The y axis points down, so the cosine is negated. A slice over the first quarter has its
        // middle at 45 degrees, up and to the right.
        scene = plot.center() + QPointF(std::sin(angle), -std::cos(angle)) * radius * 0.6;
        break;
    }
    }
    // Goes from chart to scene to viewport coordinates, as the two do not share an origin.
    return view_->mapFromScene(chart_->mapToScene(scene));
}

void Chart::print(QPrinter& printer) {
    ensureBuilt();
    vkd::print::preparePrinter(printer);
    // Set after preparePrinter so that landscape holds, and before the painter starts, since it
    // applies from the first page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("A impressora não pôde iniciar a impressão do gráfico.");
    // Without rectangles, render scales the whole view to the page and keeps its proportions.
    view_->render(&painter);
    painter.end();
}

bool Chart::printOnDefaultPrinter(const QString& jobName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(jobName);
    // Only std::runtime_error, which print throws when the printer does not start, becomes a
    // message and false; other exceptions pass through.
    try {
        print(printer);
        return true;
    } catch (const std::runtime_error& e) {
        ui::showError(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace vkd::chart
