// The supplier look-up ("Consulta de Fornecedores") over tables of growing
// size: the time until its first rows are painted when it opens, when the
// title "RAZÃO SOCIAL/NOME" is clicked and when a name is typed into the
// filter (the query the typing pause runs). A look-up should not get slower
// as the table grows, so each figure's baseline is the same action on the
// smallest table and the ratio tells what a larger one costs (1.0: nothing).
#include "bench/Benchmarks.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/DataGenerator.h"
#include "bench/support/Figures.h"
#include "bench/support/QuietMessages.h"
#include "masterdata/Fornec2.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <chrono>
#include <map>
#include <memory>

namespace vkd::bench {

namespace {

using Clock = std::chrono::steady_clock;

enum class Action { Open, Title, Filter };

std::map<std::pair<Backend, int>, std::unique_ptr<BenchDatabase>>& allData() {
    static std::map<std::pair<Backend, int>, std::unique_ptr<BenchDatabase>> data;
    return data;
}

// A small year with `suppliers` suppliers; made once per size and backend.
BenchDatabase& dataFor(Backend backend, int suppliers) {
    auto& slot = allData()[{backend, suppliers}];
    if (!slot) {
        auto d = std::make_unique<BenchDatabase>(backend);
        GeneratorOptions o = GeneratorOptions::tiny();
        o.suppliers = suppliers;
        generate(d->connection(), o);
        slot = std::move(d);
    }
    return *slot;
}

// Until the grid's visible rows are painted, as the user sees them.
void paint(TT_fornec2& form) { form.DBGrid1->viewport()->repaint(); }

// One timed action on `form`; what it does first (open the form) or last
// is not timed.
double timed(TT_fornec2& form, Action action, long long n) {
    const auto start = Clock::now();
    switch (action) {
    case Action::Open:
        form.show();
        form.FormActivate();
        break;
    case Action::Title: form.DBGrid1TitleClick(1); break;
    case Action::Filter:
        // A different name each time, so each click reads anew.
        form.razao->setText(n % 2 ? QStringLiteral("POSTO") : QStringLiteral("OFICINA"));
        form.DBGrid1TitleClick(0);
        break;
    }
    paint(form);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void lookup(benchmark::State& state, Backend backend, int suppliers, Action action) {
    QuietMessages& messages = QuietMessages::install();
    messages.take();
    db::Connection& main = db::mainConnection();
    double seconds = 0;
    try {
        BenchDatabase& d = dataFor(backend, suppliers);
        main.disconnect();
        main.configure(d.settings());
        main.connect();
        std::unique_ptr<TT_fornec2> open;
        if (action != Action::Open) {
            open = std::make_unique<TT_fornec2>();
            timed(*open, Action::Open, 0);
        }
        long long n = 0;
        for (auto _ : state) {
            std::unique_ptr<TT_fornec2> fresh;
            if (!open) fresh = std::make_unique<TT_fornec2>();
            TT_fornec2& form = open ? *open : *fresh;
            const double t = timed(form, action, ++n);
            state.SetIterationTime(t);
            seconds += t;
            if (form.model().rows() == 0) {
                state.SkipWithError("the look-up shows no rows");
                break;
            }
            fresh.reset();
            QCoreApplication::processEvents();
        }
        const QStringList shown = messages.take();
        if (!shown.isEmpty()) state.SkipWithError(("message shown: " + shown.first()).toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    main.disconnect();
    state.counters[kPerSecond] = seconds > 0 ? double(state.iterations()) / seconds : 0;
    state.SetLabel(QStringLiteral("%1 suppliers").arg(suppliers).toStdString());
}

}  // namespace

void registerLookupBenchmarks() {
    std::vector<Backend> backends{Backend::Sqlite};
    if (postgresConfigured() || requireAll()) backends.push_back(Backend::PostgreSql);
    const std::pair<Action, const char*> actions[] = {
        {Action::Open, "open"}, {Action::Title, "title"}, {Action::Filter, "filter"}};
    const std::vector<int> sizes = supplierCounts();
    for (Backend b : backends)
        for (const auto& [action, name] : actions)
            for (int n : sizes) {
                const QString variant = n == sizes.front() ? QStringLiteral("baseline")
                                                           : QStringLiteral("suppliers:%1").arg(n);
                const std::string figure =
                    QStringLiteral("Lookup/%1/%2/%3").arg(backendName(b), QLatin1String(name), variant).toStdString();
                auto* bm = benchmark::RegisterBenchmark(figure.c_str(), lookup, b, n, action)
                               ->UseManualTime()
                               ->Unit(benchmark::kMillisecond);
                if (smoke()) bm->Iterations(3);
                else if (repetitions() > 1) bm->Repetitions(repetitions())->ReportAggregatesOnly();
            }
}

void releaseLookupData() { allData().clear(); }

}  // namespace vkd::bench
