#pragma once

// Each area registers its benchmarks, baselines first (see support/Figures.h).
namespace vkd::bench {

void registerRoutineBenchmarks();
void registerLoginBenchmarks();
void registerGeneratorBenchmarks();
void registerPostingBenchmarks();

// Drop the databases the benchmarks kept between figures.
void releasePostingData();
void releaseLoginData();

}  // namespace vkd::bench
