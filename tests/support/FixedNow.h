#pragma once

#include "platform/core/Clock.h"

namespace vkd::test {

// vkd::now() fixed for the life of this object, so a test does not depend on
// the day (or the minute) it runs. The clock it found (the real one, or the
// one a whole run was fixed on) comes back afterwards.
class FixedNow {
public:
    explicit FixedNow(const QDateTime& at) : previous_(fixedNow()) { setNow(at); }
    ~FixedNow() { setNow(previous_); }
    FixedNow(const FixedNow&) = delete;
    FixedNow& operator=(const FixedNow&) = delete;

private:
    QDateTime previous_;
};

}  // namespace vkd::test
