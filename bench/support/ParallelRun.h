#pragma once

#include <functional>

namespace vkd::bench {

struct RunResult {
    long long count = 0;  // units of work done by all threads
    double seconds = 0;   // from the common start to the last thread's end
};

// One unit of work (one posting); made and destroyed on its own thread, so
// the connection it holds is opened and closed there.
using Worker = std::function<void()>;

// Runs `clients` threads. Each makes its worker with `make(thread)` (connect
// there: it is not timed), then all start together and repeat their worker
// until `seconds` have passed. The first exception of any thread stops all
// and is rethrown here.
RunResult runParallel(int clients, double seconds, const std::function<Worker(int thread)>& make);

}  // namespace vkd::bench
