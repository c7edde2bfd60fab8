#pragma once

#include "platform/core/Money.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace vkd::chart {

enum class SeriesKind { Line, Bar, HorizontalBar, Area, Pie };

// What the marks beside the points show: the value under the series' value
// format, or the point's legend text.
enum class MarksShow { Value, LegendText };

struct ChartPoint {
    Money value;
    QString label;
    QColor color;
};

// One series of a chart: its kind, title, settings and points. Every series
// of a chart may hold points; the chart draws the first active one.
class ChartSeries {
public:
    ChartSeries(SeriesKind kind, QString title, std::function<void()> changed);

    SeriesKind kind() const { return kind_; }
    const QString& title() const { return title_; }

    void add(Money value, const QString& label, const QColor& color);
    void clear();
    const std::vector<ChartPoint>& points() const { return points_; }

    bool active() const { return active_; }
    void setActive(bool on);
    bool marksVisible() const { return marksVisible_; }
    void setMarksVisible(bool on);
    MarksShow marksShow() const { return marksShow_; }
    void setMarksShow(MarksShow show);
    // The format of value marks ("#,##0.00").
    const QString& valueFormat() const { return valueFormat_; }
    void setValueFormat(const QString& format);

private:
    void changed() const {
        if (changed_) changed_();
    }

    SeriesKind kind_;
    QString title_;
    std::function<void()> changed_;
    std::vector<ChartPoint> points_;
    bool active_ = false;
    bool marksVisible_ = false;
    MarksShow marksShow_ = MarksShow::Value;
    QString valueFormat_ = QStringLiteral("#,##0.00");
};

}  // namespace vkd::chart
