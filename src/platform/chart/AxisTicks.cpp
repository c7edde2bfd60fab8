/*
 * Chooses a value axis with round steps that covers zero and the data, and formats its ticks as
 * money.
 */
#include "platform/chart/AxisTicks.h"

#include "platform/core/Money.h"

#include <algorithm>
#include <cmath>

namespace vkd::chart {

QStringList AxisTicks::labels(const QString& format) const {
    QStringList out;
    for (double v : values) out << Money::fromDouble(v).format(format);
    return out;
}

AxisTicks axisTicks(double lowest, double highest, int wanted) {
    double low = std::min(0.0, lowest);
    double high = std::max(0.0, highest);
    if (high - low <= 0) high = low + 1;  // nothing to show: one step above zero
    const double rough = (high - low) / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // For 0 to 870 with 5 wanted, rough is 174 and power 100; 100 is too small, so the step is 200
    // and the ticks end at 1000.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= rough) break;
    }
    AxisTicks t;
    t.step = step;
    // The 1e-9 keeps rounding noise at an exact multiple from adding a tick.
    const long long first = (long long)std::floor(low / step + 1e-9);
    const long long last = (long long)std::ceil(high / step - 1e-9);
    for (long long i = first; i <= last; ++i) t.values.push_back(double(i) * step);
    return t;
}

}  // namespace vkd::chart
