#pragma once

#include <cstdint>

// The heap this process holds, as malloc and its kin (which new, Qt's
// containers, SQLite and libpq all go through) hand it out, counted only
// while asked to, so the timed runs pay for nothing but a flag.
namespace vkd::bench::heap {

// False where a sanitizer keeps the heap itself: nothing is counted.
bool available();

// From start() on, every allocation adds its usable size and every release
// takes it off; peakBytes() is the most held at once beyond what was held
// at start(), stop() ends the count and keeps that peak.
void start();
void stop();
int64_t peakBytes();

}  // namespace vkd::bench::heap
