#pragma once

#include "platform/core/Clock.h"

namespace vkd::test {

// vkd::now() fixed for the life of this object, so a test does not depend on
// the day (or the minute) it runs.
class FixedNow {
public:
    explicit FixedNow(const QDateTime& at) { setNow(at); }
    ~FixedNow() { setNow({}); }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;
};

}  // namespace vkd::test
