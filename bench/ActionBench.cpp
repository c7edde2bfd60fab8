// The heavy actions a finance clerk waits for (reports over a busy year,
// the recalculation, the month closing, the payment file, ...), each run by
// the program to its finished result beside the fewest set-based statements
// that give the same figures, straight on the server's own library, on the
// same generated year in the same run. Every figure is checked equal before
// anything is timed, and the program's statements are counted on the year
// and on a tenth of it: a count that grows with the data is a statement per
// day, row or account where one grouped statement would serve.
#include "bench/Benchmarks.h"
#include "bench/actions/Action.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/Figures.h"
#include "bench/support/HeapCount.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/StatementPlans.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include <QCoreApplication>
#include <sqlite3.h>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace vkd::bench {

namespace {

using Clock = std::chrono::steady_clock;

std::optional<Clock::time_point>& readyAt() {
    static std::optional<Clock::time_point> at;
    return at;
}

std::optional<Clock::time_point>& startsAt() {
    static std::optional<Clock::time_point> at;
    return at;
}

// Under callgrind (--collect-atstart=no) only the timed runs are counted,
// the program's to its result: instructions, which a busy machine does not
// change, where the clock's figures move with whatever else runs.
bool collecting = false;
void collect(bool on) {
    if (collecting == on) return;
    collecting = on;
#ifdef CALLGRIND_TOGGLE_COLLECT
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Each figure's count in a file of its own, named after the figure.
void countsOf(const std::string& figure) {
#ifdef CALLGRIND_DUMP_STATS_AT
    CALLGRIND_DUMP_STATS_AT(figure.c_str());
#else
    (void)figure;
#endif
}

enum class Size { Year, Tenth };

struct Held {
    std::unique_ptr<BenchDatabase> database;
    GeneratedData data;
    std::unique_ptr<RawSql> raw;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<ActionDatabase> view;
    QStringList setUpDone;
};

std::map<std::pair<Backend, Size>, std::unique_ptr<Held>>& allData() {
    static std::map<std::pair<Backend, Size>, std::unique_ptr<Held>> data;
    return data;
}

GeneratorOptions optionsFor(Size size) {
    GeneratorOptions o = generatorOptions();
    if (size == Size::Tenth) {
        o.movements = std::max(1, o.movements / 10);
        o.documents = std::max(1, o.documents / 10);
    }
    return o;
}

Held& heldFor(Backend backend, Size size) {
    auto& slot = allData()[{backend, size}];
    if (!slot) {
        auto h = std::make_unique<Held>();
        h->database = std::make_unique<BenchDatabase>(backend);
        h->data = generate(h->database->connection(), optionsFor(size));
        h->raw = std::make_unique<RawSql>(*h->database);
        // A database in use has its statistics and its rows' visibility
        // settled; fresh rows would leave each plan to whenever the
        // autovacuum gets to them.
        if (backend == Backend::PostgreSql)
            h->raw->exec(QStringLiteral("VACUUM ANALYZE ") + QStringList(h->data.rows.keys()).join(QStringLiteral(", ")));
        h->folder = std::make_unique<QTemporaryDir>();
        h->view = std::make_unique<ActionDatabase>(ActionDatabase{*h->database, h->data, *h->raw, h->folder->path(), {}});
        slot = std::move(h);
    }
    return *slot;
}

// The main connection on `held`'s database, logged into the first company.
ActionDatabase& enter(Held& held, const Action& action) {
    db::Connection& main = db::mainConnection();
    static const BenchDatabase* current = nullptr;
    if (current != held.database.get() || !main.isConnected()) {
        main.disconnect();
        main.configure(held.database->settings());
        main.connect();
        current = held.database.get();
    }
    const QString company = held.data.companies.first();
    empresa_atual = company;
    empresa_cadastros = company;
    nome_empresa = QStringLiteral("VIAÇÃO SERRA AZUL LTDA");
    usuario_atual = QStringLiteral("BENCH");
    direitos_usuario = QString(160, QLatin1Char('1'));
    mascara_fornecedor = QStringLiteral(">c-9999;1; ");
    mascara_conta = QStringLiteral("9999");
    pasta_sistema = held.view->folder;
    if (!held.setUpDone.contains(action.name)) {
        if (action.setUp) action.setUp(*held.view);
        held.setUpDone << action.name;
    }
    return *held.view;
}

QString firstDifference(Figures a, Figures b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return QStringLiteral("program \"%1\", baseline \"%2\"").arg(a[i], b[i]);
    if (a.size() != b.size()) return QStringLiteral("%1 figures, baseline %2").arg(a.size()).arg(b.size());
    return QString();
}

// Each connection's count of other connections' commits (SQLite).
std::pair<QString, QString> dataVersions(ActionDatabase& d) {
    db::Query q;
    q.setSql(QStringLiteral("PRAGMA data_version"));
    q.open();
    const QString main = q.field(0).asString();
    const RawRows raw = d.raw.rows(QStringLiteral("PRAGMA data_version"));
    return {main, raw.empty() ? QString() : raw.front().value(0)};
}

// What makes a run repeatable. A write on one SQLite connection empties the
// other's page cache, so when the set-back wrote, whichever side it did not
// write on would start cold and the other warm: both caches are emptied,
// and both sides start as after another user's posting.
void setBack(ActionDatabase& d, const Action& action) {
    if (!action.before) return;
    const bool sqlite = d.raw.backend() == Backend::Sqlite;
    const auto versions = sqlite ? dataVersions(d) : std::pair<QString, QString>();
    action.before(d);
    if (!sqlite || dataVersions(d) == versions) return;
    db::Query q;
    q.setSql(QStringLiteral("PRAGMA shrink_memory"));
    q.execute();
    d.raw.exec(QStringLiteral("PRAGMA shrink_memory"));
}

// The program's statements for one run on `held`.
quint64 statementsOf(Held& held, const Action& action) {
    ActionDatabase& d = enter(held, action);
    setBack(d, action);
    const quint64 start = db::mainConnection().statementsRun();
    action.program(d);
    const quint64 counted = db::mainConnection().statementsRun() - start;
    setBack(d, action);
    return counted;
}

// Checked once per action and backend, before the first timed run.
struct Check {
    QString problem;
    qint64 figures = 0;
    quint64 statements = 0;
    quint64 statementsTenth = 0;
    // The most heap each side held at once beyond what the process held
    // before it (the program to its result, the baseline to its last
    // figure), and the most of it SQLite's own (its page cache filling).
    struct Peak {
        double kib = 0;
        double sqliteKib = 0;
    };
    Peak program, baseline;
};

// One run of a side with the heap counted, after a run that warmed what a
// form keeps between runs (its statements, fonts).
Check::Peak peakOf(ActionDatabase& d, const Action& action, bool program) {
    const auto side = program ? action.program : action.baseline;
    setBack(d, action);
    side(d);
    setBack(d, action);
    const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
    heap::start();
    side(d);
    heap::stop();
    const sqlite3_int64 sqlitePeak = sqlite3_memory_highwater(0) - sqliteBefore;
    return {double(heap::peakBytes()) / 1024.0, double(std::max<sqlite3_int64>(0, sqlitePeak)) / 1024.0};
}

const Check& checked(Backend backend, const Action& action) {
    static std::map<std::pair<Backend, QString>, Check> done;
    const auto key = std::make_pair(backend, action.name);
    if (const auto it = done.find(key); it != done.end()) return it->second;
    Check c;
    Held& year = heldFor(backend, Size::Year);
    ActionDatabase& d = enter(year, action);
    setBack(d, action);
    Figures program = action.program(d);
    if (action.written) program = action.written(d);
    setBack(d, action);
    Figures baseline = action.baseline(d);
    if (action.written) baseline = action.written(d);
    c.figures = program.size();
    if (program.isEmpty()) c.problem = QStringLiteral("the program gives no figures");
    else c.problem = firstDifference(program, baseline);
    c.statements = statementsOf(year, action);
    c.statementsTenth = statementsOf(heldFor(backend, Size::Tenth), action);
    enter(year, action);
    if (heap::available()) {
        c.program = peakOf(d, action, true);
        c.baseline = peakOf(d, action, false);
    }
    // What the runs wrote (a day imported, a month closed) goes, so that
    // the actions after this one, in whatever order they come, choose
    // their bank or day on the generated data alone.
    setBack(d, action);
    return done.emplace(key, c).first->second;
}

// One run of a side, set back first: the seconds of its action, from the
// press where a form is pressed to the result, and of its form before it.
struct RunTime {
    double action = 0;
    double form = 0;
};

RunTime timedRun(ActionDatabase& d, const Action& action, bool program) {
    setBack(d, action);
    readyAt().reset();
    startsAt().reset();
    const auto start = Clock::now();
    collect(true);
    program ? action.program(d) : action.baseline(d);
    collect(false);
    const auto from = startsAt().value_or(start);
    const RunTime t{std::chrono::duration<double>(readyAt().value_or(Clock::now()) - from).count(),
                    std::chrono::duration<double>(from - start).count()};
    QCoreApplication::processEvents();
    return t;
}

// Under valgrind each side is its own figure, so that each has its own
// instruction count; on the clock the two sides take turns in one figure.
bool sidesApart() {
#ifdef RUNNING_ON_VALGRIND
    return RUNNING_ON_VALGRIND;
#else
    return false;
#endif
}

// `program` tells the side whose time the figure reports. Paired (`apart`
// false), each iteration runs both sides, in turn first, and the
// baseline's time goes beside the program's: how fast this machine runs
// changes from second to second, and what it changes between two figures
// timed apart it does not change between two runs side by side.
void runAction(benchmark::State& state, Backend backend, const Action& action, bool program, bool apart) {
    QuietMessages& messages = QuietMessages::install();
    messages.take();
    try {
        const Check& c = checked(backend, action);
        if (!c.problem.isEmpty()) {
            state.SkipWithError(("figures differ: " + c.problem).toStdString().c_str());
            return;
        }
        ActionDatabase& d = enter(heldFor(backend, Size::Year), action);
        // The program's one connection moves between the bench's databases
        // (each baseline keeps its own), so it is often just opened here:
        // one untimed run first of each side timed, and neither is timed cold.
        if (apart || program) timedRun(d, action, true);
        if (apart || !program) timedRun(d, action, false);
        double seconds = 0, baselineSeconds = 0, formSeconds = 0;
        qint64 runs = 0;
        for (auto _ : state) {
            RunTime t;
            if (apart) t = timedRun(d, action, program);
            else if (runs % 2 == 0) {
                baselineSeconds += timedRun(d, action, false).action;
                t = timedRun(d, action, true);
            } else {
                t = timedRun(d, action, true);
                baselineSeconds += timedRun(d, action, false).action;
            }
            ++runs;
            state.SetIterationTime(t.action);
            seconds += t.action;
            formSeconds += t.form;
        }
        countsOf(QStringLiteral("%1/%2/%3 iterations:%4")
                     .arg(backendName(backend), action.name, program ? QStringLiteral("program") : QStringLiteral("baseline"))
                     .arg(state.iterations())
                     .toStdString());
        setBack(d, action);
        state.counters[kPerSecond] = seconds > 0 ? double(state.iterations()) / seconds : 0;
        if (!apart && baselineSeconds > 0) {
            state.counters["baseline_per_s"] = double(runs) / baselineSeconds;
            state.counters["ratio"] = seconds > 0 ? baselineSeconds / seconds : 0;
        }
        if (program && runs > 0 && formSeconds > 0) state.counters["form_ms"] = 1000.0 * formSeconds / double(runs);
        state.counters["figures"] = double(c.figures);
        if (heap::available()) {
            const Check::Peak& peak = program ? c.program : c.baseline;
            state.counters["peak_kib"] = peak.kib;
            if (backend == Backend::Sqlite) state.counters["sqlite_kib"] = peak.sqliteKib;
            if (!apart) state.counters["baseline_peak_kib"] = c.baseline.kib;
        }
        if (program) {
            state.counters["statements"] = double(c.statements);
            state.counters["statements_tenth"] = double(c.statementsTenth);
        }
        const QStringList shown = messages.take();
        if (!shown.isEmpty()) state.SkipWithError(("message shown: " + shown.first()).toStdString().c_str());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

std::vector<Action>& registered() {
    static std::vector<Action> actions = [] {
        std::vector<Action> all;
        for (auto area : {cashFlowActions, treasuryActions, paymentFileActions, bankStatementActions,
                          documentReportActions, statementActions, trialBalanceActions, dailyAvailabilityActions,
                          cashFlowGridActions, ticketImportActions})
            for (Action& a : area()) all.push_back(std::move(a));
        return all;
    }();
    return actions;
}

std::vector<Backend> backendsToRun() {
    std::vector<Backend> backends{Backend::Sqlite};
    if (postgresConfigured() || requireAll()) backends.push_back(Backend::PostgreSql);
    return backends;
}

}  // namespace

void actionStarts() { startsAt() = Clock::now(); }

void resultReady() {
    readyAt() = Clock::now();
    collect(false);
    // What the bench reads back from the result is not the action's.
    heap::stop();
}

QString line(const QStringList& parts) { return parts.join(QLatin1Char('|')); }
QString amount(Money m) { return m.toPlainString(2); }

void registerActionBenchmarks() {
    for (Backend b : backendsToRun())
        for (const Action& a : registered())
            for (const bool program : {false, true}) {
                const bool apart = sidesApart();
                if (!program && !apart) continue;
                const std::string figure = QStringLiteral("Action/%1/%2/%3")
                                               .arg(backendName(b), a.name,
                                                    program ? QStringLiteral("program") : QStringLiteral("baseline"))
                                               .toStdString();
                auto* bm = benchmark::RegisterBenchmark(figure.c_str(), runAction, b, std::cref(a), program, apart)
                               ->UseManualTime()
                               ->Unit(benchmark::kMillisecond);
                if (smoke()) bm->Iterations(1);
                else {
                    bm->MinTime(std::max(0.2, measureSeconds() / 5));
                    if (repetitions() > 1) bm->Repetitions(repetitions())->ReportAggregatesOnly();
                }
            }
}

void writeActionPlans(QTextStream& out) {
    QuietMessages& messages = QuietMessages::install();
    for (Backend b : backendsToRun())
        for (const Action& action : registered()) {
            Held& year = heldFor(b, Size::Year);
            ActionDatabase& d = enter(year, action);
            setBack(d, action);
            std::vector<StatementPlan> plans;
            {
                PlanCapture capture(db::mainConnection(), d.raw);
                action.program(d);
                plans = capture.plans();
            }
            QCoreApplication::processEvents();
            out << "### " << backendName(b) << " " << action.name << "\n\n";
            for (const StatementPlan& p : plans) {
                out << p.statement << "\n";
                for (const QString& step : p.steps) out << "    " << step << "\n";
                out << "\n";
            }
            for (const QString& m : messages.take()) out << "message shown: " << m << "\n";
        }
}

void releaseActionData() {
    db::mainConnection().disconnect();
    allData().clear();
}

}  // namespace vkd::bench
