#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

// How every benchmark reports: a counter "per_s" (postings, log-ins or calls
// per second of wall time) on two runs of one figure, "<figure>/baseline"
// (what the database or the machine does at best with the same work) and
// "<figure>/program" (the program doing it), and any further variant
// "<figure>/<name>" measured for comparison. The reporter adds "ratio" =
// per_s / the baseline's per_s to every run but the baseline; with
// repetitions, mean to mean and median to median.
namespace vkd::bench {

inline constexpr const char* kPerSecond = "per_s";
inline constexpr const char* kRatio = "ratio";

// For the runs that time themselves (Iterations(1), UseManualTime): the
// count done in `seconds`.
void reportManual(benchmark::State& state, double count, double seconds);
// For the loops timed by the library (UseRealTime): one unit per iteration.
void reportPerIteration(benchmark::State& state);

// The console, and a JSON file when a path is given, with the ratios added.
// Runs may come in any order (random interleaving), so they are kept and
// printed at the end; a line per run on stderr shows the progress.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    // Colours on a terminal only.
    RatioReporter(const std::string& jsonPath, bool colour);
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    // Whether a run reported an error.
    bool failed() const { return failed_; }

private:
    benchmark::ConsoleReporter console_;
    benchmark::JSONReporter json_;
    std::ofstream file_;
    std::vector<std::vector<Run>> groups_;
    bool failed_ = false;
};

}  // namespace vkd::bench
