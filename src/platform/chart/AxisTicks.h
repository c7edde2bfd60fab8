#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vkd::chart {

// The value axis of a chart: round steps (1, 2 or 5 times a power of ten)
// from a multiple of the step at or below the lowest value (zero at most) to
// one at or above the highest (zero at least), about `wanted` steps apart.
struct AxisTicks {
    double step = 1;
    std::vector<double> values;  // from the lowest to the highest tick

    double low() const { return values.front(); }
    double high() const { return values.back(); }
    // Each tick under a money format ("#,#0.#").
    QStringList labels(const QString& format) const;
};

AxisTicks axisTicks(double lowest, double highest, int wanted = 5);

}  // namespace vkd::chart
