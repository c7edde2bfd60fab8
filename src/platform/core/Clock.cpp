/*
 * Serves the time from one static override while that is valid, and from the system clock
 * otherwise.
 */
#include "platform/core/Clock.h"

namespace vkd {

namespace {

QDateTime& fixedValue() {
    static QDateTime fixed;
    return fixed;
}

}  // namespace

QDateTime now() { return fixedValue().isValid() ? fixedValue() : QDateTime::currentDateTime(); }

void setNow(const QDateTime& fixed) { fixedValue() = fixed; }

QDateTime fixedNow() { return fixedValue(); }

}  // namespace vkd
