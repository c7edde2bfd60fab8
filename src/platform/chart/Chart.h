#pragma once

#include "platform/chart/ChartSeries.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QChart;
class QChartView;
class QAbstractSeries;
class QGraphicsSimpleTextItem;
class QGraphicsTextItem;
class QPrinter;

namespace vkd::chart {

// A chart of one row of points over Qt Charts. It holds several series of
// different kinds (line, bar, horizontal bar, area, pie), usually all fed
// the same points, and draws the first active one: a category axis with the
// points' labels and a value axis with round steps, or the pie. Settings:
// marks beside the points (their value under a format, or their legend
// text), a 3-D look, a legend of plain texts at the right, title lines.
// A click on a point tells its index.
//
// Changes are drawn together once control returns to the event loop;
// anything that needs the drawing (positions, printing) brings it up to
// date first.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);
    ~Chart() override;

    ChartSeries& addSeries(SeriesKind kind, const QString& title);
    ChartSeries& series(int index) const { return *series_.at(size_t(index)); }
    int seriesCount() const { return int(series_.size()); }
    // The series drawn: the first active one; -1 when none is.
    int shownIndex() const;

    // Empties every series.
    void clearPoints();

    void setTitleLines(const QStringList& lines);
    const QStringList& titleLines() const { return title_; }

    // The value axis' labels ("#,#0.#").
    void setValueAxisFormat(const QString& format);
    QStringList valueAxisLabels();

    // The 3-D look: shaded bars, slices and areas with a shadow, `depth`
    // percent deep. Orthogonal is the straight view; the pie alone is
    // shown tilted.
    void setView3D(bool on);
    bool view3D() const { return view3D_; }
    void setDepth(int percent);
    int depth() const { return depth_; }
    void setOrthogonal(bool on);
    bool orthogonal() const { return orthogonal_; }

    // The legend: one plain line per point of the shown series, by default
    // its label.
    using LegendText = std::function<QString(const ChartPoint& point, int index)>;
    void setLegendVisible(bool on);
    bool legendVisible() const { return legendVisible_; }
    void setLegendText(LegendText text);
    QString legendText(const ChartPoint& point, int index) const;
    // The lines the legend shows now (none while it is hidden).
    QStringList legendLines() const;

    // The mark beside a point of `series`: its value or legend text, empty
    // while the series' marks are hidden.
    QString markText(int series, int index) const;

    // Where point `index` of the shown series is drawn, in viewport()
    // coordinates (a bar's middle, a slice's middle, a line's point).
    QPoint pointPosition(int index);
    QWidget* viewport() const;

    // The chart on one landscape page of `printer`, scaled to fit.
    // std::runtime_error when the printer does not start.
    void print(QPrinter& printer);
    // On the system's default printer under `jobName`; a failure is shown.
    bool printOnDefaultPrinter(const QString& jobName);

signals:
    // The user clicked point `index` of series `series`.
    void pointClicked(int series, int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void ensureBuilt();
    void rebuild();
    void buildAxes(QAbstractSeries* s, const ChartSeries& def, bool horizontal);
    void buildMarks(const ChartSeries& def);
    void placeOverlays();
    void clicked(int index);

    QChart* chart_;
    QChartView* view_;
    std::vector<std::unique_ptr<ChartSeries>> series_;
    QAbstractSeries* drawn_ = nullptr;
    int drawnIndex_ = -1;
    std::vector<QGraphicsSimpleTextItem*> marks_;
    QGraphicsTextItem* legend_;
    QStringList title_;
    QString axisFormat_ = QStringLiteral("#,#0.#");
    QStringList axisLabels_;
    bool view3D_ = false;
    int depth_ = 20;
    bool orthogonal_ = true;
    bool legendVisible_ = false;
    LegendText legendText_;
    bool pending_ = false;
};

}  // namespace vkd::chart
