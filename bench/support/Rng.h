#pragma once

#include <cstdint>
#include <iterator>

namespace vkd::bench {

// A small generator with a fixed algorithm (splitmix64), so the same seed
// gives the same data on every compiler and library; the standard
// distributions do not promise that.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo..hi, both included.
    int64_t range(int64_t lo, int64_t hi) { return lo + int64_t(next() % uint64_t(hi - lo + 1)); }
    // True with the given percentage.
    bool percent(int p) { return range(1, 100) <= p; }
    template <typename List>
    const auto& pick(const List& list) {
        return list[range(0, int64_t(std::size(list)) - 1)];
    }

private:
    uint64_t state_;
};

}  // namespace vkd::bench
