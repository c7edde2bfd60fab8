#pragma once

// Each area registers its benchmarks, baselines first (see support/Figures.h).
namespace vkd::bench {

void registerRoutineBenchmarks();
void registerGeneratorBenchmarks();

}  // namespace vkd::bench
