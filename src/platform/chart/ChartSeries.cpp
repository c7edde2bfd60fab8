/*
 * Holds the points and display settings of one chart series and runs the callback given at
 * construction after a change.
 */
#include "platform/chart/ChartSeries.h"

namespace vkd::chart {

ChartSeries::ChartSeries(SeriesKind kind, QString title, std::function<void()> changed)
    : kind_(kind), title_(std::move(title)), changed_(std::move(changed)) {}

void ChartSeries::add(Money value, const QString& label, const QColor& color) {
    points_.push_back({value, label, color});
    // Runs once per point, after it is stored, so the callback already sees the new point.
    changed();
}

void ChartSeries::clear() {
    if (points_.empty()) return;
    points_.clear();
    changed();
}

void ChartSeries::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    changed();
}

void ChartSeries::setMarksVisible(bool on) {
    if (marksVisible_ == on) return;
    marksVisible_ = on;
    changed();
}

void ChartSeries::setMarksShow(MarksShow show) {
    // There is no equality test here, so setting the same value notifies again.
    marksShow_ = show;
    changed();
}

void ChartSeries::setValueFormat(const QString& format) {
    valueFormat_ = format;
    changed();
}

}  // namespace vkd::chart
