#include "bench/support/Figures.h"

#include <stdexcept>

namespace vkd::bench {

namespace {

constexpr const char* kBaselineSuffix = "/baseline";

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string figureOf(const std::string& name, const std::string& suffix) {
    return name.substr(0, name.size() - suffix.size());
}

}  // namespace

void reportManual(benchmark::State& state, double count, double seconds) {
    state.SetIterationTime(seconds);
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
    console_.SetOutputStream(&GetOutputStream());
    console_.SetErrorStream(&GetErrorStream());
    const bool ok = console_.ReportContext(context);
    if (file_.is_open()) json_.ReportContext(context);
    return ok;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> out = runs;
    for (Run& run : out) {
        if (run.error_occurred) {
            failed_ = true;
            continue;
        }
        const std::string& name = run.run_name.function_name;
        const auto it = run.counters.find(kPerSecond);
        if (it == run.counters.end()) continue;
        const double perSecond = it->second.value;
        if (endsWith(name, kBaselineSuffix)) {
            baselines_[figureOf(name, kBaselineSuffix)] = perSecond;
        } else if (const auto slash = name.rfind('/'); slash != std::string::npos) {
            const auto base = baselines_.find(name.substr(0, slash));
            if (base != baselines_.end() && base->second > 0) run.counters[kRatio] = perSecond / base->second;
        }
    }
    console_.ReportRuns(out);
    if (file_.is_open()) json_.ReportRuns(out);
}

void RatioReporter::Finalize() {
    console_.Finalize();
    if (file_.is_open()) {
        json_.Finalize();
        file_.flush();
    }
}

}  // namespace vkd::bench
