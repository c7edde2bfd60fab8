// vkd-bench [--smoke] [--results=<file.json>] [Google Benchmark flags]
//   --smoke    tiny data and a fraction of a second per figure (the test suite)
//   --results  also writes every figure, with its ratio, as JSON
#include "bench/Benchmarks.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/Figures.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    std::string results;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            vkd::bench::setSmoke(true);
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
