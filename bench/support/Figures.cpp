/*
 * Turns counts and times into the per_s counter, and divides each variant's figure by its
 * baseline's once the runs are over. ReportRuns stores copies of what the library hands over;
 * Finalize goes through them twice, since a baseline may arrive after the variants measured
 * against it. The console then gets each group with its ratios, and so does the JSON writer when
 * its file is open.
 */
#include "bench/support/Figures.h"

#include <cstdio>
#include <stdexcept>

namespace vkd::bench {

namespace {

constexpr const char* kBaseline = "baseline";

// "<figure>/<variant>" split at the last "/".
std::pair<std::string, std::string> split(const std::string& name) {
    // "post/batch/baseline" gives the figure "post/batch" and the variant "baseline". A name
    // without a slash is a figure with an empty variant, so it can't serve as a baseline.
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return {name, std::string()};
    return {name.substr(0, slash), name.substr(slash + 1)};
}

// Standard deviations and other aggregates are left out: their quotient would not compare speeds.
bool comparable(const benchmark::BenchmarkReporter::Run& run) {
    return !run.error_occurred && (run.run_type == benchmark::BenchmarkReporter::Run::RT_Iteration ||
                                   run.aggregate_name == "mean" || run.aggregate_name == "median");
}

}  // namespace

void reportManual(benchmark::State& state, double count, double seconds) {
    state.SetIterationTime(seconds);
    // Zero seconds give 0 instead of a division by zero; Finalize then sets no ratio against such
    // a baseline.
    state.counters[kPerSecond] = seconds > 0 ? count / seconds : 0;
}

void reportPerIteration(benchmark::State& state) {
    state.counters[kPerSecond] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

RatioReporter::RatioReporter(const std::string& jsonPath, bool colour)
    : console_(colour ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular) {
    if (jsonPath.empty()) return;
    file_.open(jsonPath, std::ios::trunc);
    if (!file_) throw std::runtime_error("cannot write " + jsonPath);
    json_.SetOutputStream(&file_);
    json_.SetErrorStream(&file_);
}

bool RatioReporter::ReportContext(const Context& context) {
    // The library sets its streams on this reporter alone, so the console member has to be given
    // them before it prints.
    console_.SetOutputStream(&GetOutputStream());
    console_.SetErrorStream(&GetErrorStream());
    const bool ok = console_.ReportContext(context);
    if (file_.is_open()) json_.ReportContext(context);
    return ok;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) failed_ = true;
        if (run.run_type != Run::RT_Iteration) continue;
        const auto it = run.counters.find(kPerSecond);
        std::fprintf(stderr, "  %s: %s\n", run.benchmark_name().c_str(),
                     run.error_occurred ? run.error_message.c_str()
                     : it != run.counters.end() ? std::to_string(it->second.value).append(" per s").c_str()
                                                : "done");
    }
    groups_.push_back(runs);
}

void RatioReporter::Finalize() {
    // (figure, aggregate) -> the baseline's per_s.
    std::map<std::pair<std::string, std::string>, double> baselines;
    for (const auto& group : groups_)
        for (const Run& run : group) {
            const auto [figure, variant] = split(run.run_name.function_name);
            const auto it = run.counters.find(kPerSecond);
            // Single repetitions share one key, with an empty aggregate name, so the last baseline
            // repetition seen is the one kept.
            if (variant == kBaseline && comparable(run) && it != run.counters.end())
                baselines[{figure, run.aggregate_name}] = it->second.value;
        }
    for (auto& group : groups_) {
        for (Run& run : group) {
            const auto [figure, variant] = split(run.run_name.function_name);
            const auto it = run.counters.find(kPerSecond);
            if (variant == kBaseline || !comparable(run) || it == run.counters.end()) continue;
            const auto base = baselines.find({figure, run.aggregate_name});
            // 300 per second against a baseline of 400 gives 0.75.
            if (base != baselines.end() && base->second > 0) run.counters[kRatio] = it->second.value / base->second;
        }
        console_.ReportRuns(group);
        if (file_.is_open()) json_.ReportRuns(group);
    }
    console_.Finalize();
    if (file_.is_open()) {
        json_.Finalize();
        file_.flush();
    }
}

}  // namespace vkd::bench
