/*
 * Times a number of threads repeating their work over a common period. Two latches order the run:
 * `ready` holds the caller until every worker is made, and `go` holds the threads until the start
 * time is set. Counts and end times are gathered after the join.
 */
#include "bench/support/ParallelRun.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace vkd::bench {

RunResult runParallel(int clients, double seconds, const std::function<Worker(int thread)>& make) {
    using Clock = std::chrono::steady_clock;
    // One more than the threads, for the caller that waits on it too.
    std::latch ready(clients + 1);
    std::latch go(1);
    std::atomic<bool> stop{false};
    std::atomic<long long> total{0};
    std::mutex lock;
    std::exception_ptr failure;
    Clock::time_point start;
    std::vector<Clock::time_point> ends(clients);
    const auto duration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));

    // Must be called from a catch block, where current_exception() has something to return. Later
    // failures are dropped.
    const auto fail = [&] {
        std::lock_guard<std::mutex> g(lock);
        if (!failure) failure = std::current_exception();
        stop = true;
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        threads.emplace_back([&, t] {
            Worker work;
            try {
                work = make(t);
            } catch (...) {
                fail();
            }
            // Reached even when make() failed; otherwise the caller would wait forever.
            ready.count_down();
            go.wait();
            long long done = 0;
            if (work) {
                try {
                    const Clock::time_point deadline = start + duration;
                    // Checked only between units, so the last one may end past the deadline; the
                    // measured seconds include it.
                    while (!stop && Clock::now() < deadline) {
                        work();
                        ++done;
                    }
                } catch (...) {
                    fail();
                }
            }
            ends[t] = Clock::now();
            total += done;
            work = nullptr;
        });
    }
    ready.arrive_and_wait();
    start = Clock::now();
    // `start` is written before this release, so the threads read it without a lock.
    go.count_down();
    for (std::thread& th : threads) th.join();
    if (failure) std::rethrow_exception(failure);

    Clock::time_point last = start;
    for (const auto& e : ends) last = std::max(last, e);
    return {total.load(), std::chrono::duration<double>(last - start).count()};
}

}  // namespace vkd::bench
