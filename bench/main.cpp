// vkd-bench [--smoke] [--results=<file.json>] [Google Benchmark flags]
//   --smoke    tiny data and a fraction of a second per figure (the test suite)
//   --results  also writes every figure, with its ratio, as JSON
//   --plans    no figures: each action's statements and their plans, on standard output
#include "bench/Benchmarks.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/Figures.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::string results;
    bool plans = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            vkd::bench::setSmoke(true);
        } else if (std::strcmp(argv[i], "--plans") == 0) {
            plans = true;
        } else if (std::strncmp(argv[i], "--results=", 10) == 0) {
            results = argv[i] + 10;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = int(args.size());
    args.push_back(nullptr);

    // The log-in benchmark drives the real main window, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(count, args.data());

    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    try {
        if (plans) {
            QTextStream out(stdout);
            vkd::bench::writeActionPlans(out);
            out.flush();
            vkd::bench::releaseActionData();
            return 0;
        }
        vkd::bench::registerRoutineBenchmarks();
        vkd::bench::registerLoginBenchmarks();
        vkd::bench::registerGeneratorBenchmarks();
        vkd::bench::registerPostingBenchmarks();
        vkd::bench::registerLookupBenchmarks();
        vkd::bench::registerActionBenchmarks();
        vkd::bench::RatioReporter reporter(results, isatty(STDOUT_FILENO));
        benchmark::RunSpecifiedBenchmarks(&reporter);
        vkd::bench::releasePostingData();
        vkd::bench::releaseLoginData();
        vkd::bench::releaseLookupData();
        vkd::bench::releaseActionData();
        if (reporter.failed()) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vkd-bench: %s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
