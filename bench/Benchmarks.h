#pragma once

// Each area registers its benchmarks, baselines first (see support/Figures.h).
namespace vkd::bench {

void registerRoutineBenchmarks();
void registerLoginBenchmarks();
void registerGeneratorBenchmarks();
void registerPostingBenchmarks();
void registerLookupBenchmarks();

// Drop the databases the benchmarks kept between figures.
void releasePostingData();
void releaseLoginData();
void releaseLookupData();

}  // namespace vkd::bench
