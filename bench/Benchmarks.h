#pragma once

// Each area registers its benchmarks, baselines first (see support/Figures.h).
namespace vkd::bench {

void registerRoutineBenchmarks();
void registerLoginBenchmarks();
void registerGeneratorBenchmarks();
void registerPostingBenchmarks();
void registerLookupBenchmarks();
void registerActionBenchmarks();

// Drop the databases the benchmarks kept between figures.
void releasePostingData();
void releaseLoginData();
void releaseLookupData();
void releaseActionData();

}  // namespace vkd::bench
