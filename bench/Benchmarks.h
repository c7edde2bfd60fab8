#pragma once

class QTextStream;

// Each area registers its benchmarks, baselines first (see support/Figures.h).
namespace vkd::bench {

void registerRoutineBenchmarks();
void registerLoginBenchmarks();
void registerGeneratorBenchmarks();
void registerPostingBenchmarks();
void registerLookupBenchmarks();
void registerActionBenchmarks();

// Instead of the figures: each action's statements on each server with
// the plan the server chose for them (vkd-bench --plans).
void writeActionPlans(QTextStream& out);

// Drop the databases the benchmarks kept between figures.
void releasePostingData();
void releaseLoginData();
void releaseLookupData();
void releaseActionData();

}  // namespace vkd::bench
