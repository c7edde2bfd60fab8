// The generator itself: a year of 100,000 movements and 20,000 instalments
// must be written in under a minute, so that later benchmarks can build
// their data on every run. The rows are checked to add up after the clock.
#include "bench/Benchmarks.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/DataCheck.h"
#include "bench/support/DataGenerator.h"
#include "bench/support/Figures.h"

#include <chrono>

namespace vkd::bench {

namespace {

constexpr double kLimitSeconds = 60;

void generateYear(benchmark::State& state, Backend backend) {
    const GeneratorOptions options = generatorOptions();
    for (auto _ : state) try {
        BenchDatabase database(backend);
        const auto start = std::chrono::steady_clock::now();
        const GeneratedData data = generate(database.connection(), options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        qint64 rows = 0;
        for (qint64 n : data.rows) rows += n;
        reportManual(state, double(rows), seconds);
        state.counters["seconds"] = seconds;
        state.counters["movements"] = double(data.rows.value(QStringLiteral("VKDCAIXA")));
        state.counters["documents"] = double(data.rows.value(QStringLiteral("VKDDOCUM")));
        if (!data.skipped.isEmpty())
            state.SetLabel(("not registered: " + data.skipped.join(QLatin1Char(' '))).toStdString());
        if (!smoke() && seconds > kLimitSeconds) state.SkipWithError("over a minute");
        // Later benchmarks rely on the rows adding up.
        const QStringList problems = checkGenerated(database.connection(), data);
        if (!problems.isEmpty())
            state.SkipWithError(("generated data inconsistent: " + problems.mid(0, 3).join(QStringLiteral("; ")))
                                    .toStdString()
                                    .c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
}

}  // namespace

void registerGeneratorBenchmarks() {
    std::vector<Backend> backends{Backend::Sqlite};
    if (postgresConfigured() || requireAll()) backends.push_back(Backend::PostgreSql);
    for (Backend b : backends)
        benchmark::RegisterBenchmark(("Generator/" + backendName(b) + "/year").toStdString().c_str(), generateYear, b)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

}  // namespace vkd::bench
