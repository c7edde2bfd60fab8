#include "platform/core/Clock.h"

namespace vkd {

namespace {

QDateTime& fixedNow() {
    static QDateTime fixed;
    return fixed;
}

}  // namespace

QDateTime now() { return fixedNow().isValid() ? fixedNow() : QDateTime::currentDateTime(); }

void setNow(const QDateTime& fixed) { fixedNow() = fixed; }

}  // namespace vkd
