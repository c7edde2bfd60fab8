// Posting throughput: availability entries through the posting service
// (movement row, day column, competence date; one transaction each) into one
// hot bank and day, from 1 and 8 connections, each opened on its own thread.
// Baseline: the same statements straight on the database — pgbench on
// PostgreSQL, SQLite's own library on SQLite — with the same connection
// count. "reused" runs them through the program's driver path with each
// statement prepared once, to tell the driver's share of the difference.
#include "bench/Benchmarks.h"
#include "bench/support/BenchDatabase.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/DataGenerator.h"
#include "bench/support/Figures.h"
#include "bench/support/HotPosting.h"
#include "bench/support/ParallelRun.h"
#include "bench/support/Pgbench.h"
#include "bench/support/ReusedStatements.h"
#include "bench/support/SqliteStatements.h"
#include "ledger/PostingService.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

#include <cmath>
#include <map>
#include <memory>

namespace vkd::bench {

namespace {

// A generated year, with the hot bank and day in it; made once per backend
// and shared by every posting figure of that backend.
struct PostingData {
    std::unique_ptr<BenchDatabase> database;
    HotPosting hot;
};

// The map lives in a function static, so it is built on first use. It owns the databases until
// releasePostingData() empties it.
std::map<Backend, std::unique_ptr<PostingData>>& allData() {
    static std::map<Backend, std::unique_ptr<PostingData>> data;
    return data;
}

// The slot is filled only once the whole year has been generated. If a step throws, the slot stays
// null and the next figure for that backend starts over. References handed out stay good while
// other backends are added, as map nodes do not move.
PostingData& dataFor(Backend backend) {
    auto& slot = allData()[backend];
    if (!slot) {
        auto d = std::make_unique<PostingData>();
        d->database = std::make_unique<BenchDatabase>(backend);
        const GeneratedData g = generate(d->database->connection(), generatorOptions());
        d->hot.company = g.companies.first();
        // The second generated bank, or the first where there is only one.
        d->hot.bank = g.banks.value(1, g.banks.first());
        d->hot.account = g.revenueAccounts.first();
        d->hot.day = QDate(g.year, 6, 14);
        slot = std::move(d);
    }
    return *slot;
}

// Counts the whole movement table. posting() calls it before and after a run, and the difference
// is what the run really wrote.
qint64 movementRows(db::Connection& c) {
    db::Query q(c);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM VKDCAIXA"));
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt64();
}

// Every figure starts from the same state of the hot rows.
void tidy(PostingData& d) {
    db::Query q(d.database->connection());
    // Repeated updates of the same hot rows leave dead versions on PostgreSQL and a grown
    // write-ahead log on SQLite. VACUUM clears the first, and the truncating checkpoint moves the
    // second into the database file.
    q.setSql(d.database->backend() == Backend::PostgreSql ? QStringLiteral("VACUUM VKDSALDO, CTBPARA2, VKDCAIXA")
                                                            : QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    d.database->backend() == Backend::PostgreSql ? void(q.execute()) : q.open();
}

// Documents unique over the whole run of the process.
int nextRun() {
    // A plain counter is enough, as posting() takes the number before it starts any worker.
    static int run = 0;
    return ++run;
}

// Run 3, thread 1, posting 17 gives "P3-1-17". Each worker counts its own n, so the three parts
// together keep documents apart without a shared counter.
QString document(int run, int thread, long long n) { return QStringLiteral("P%1-%2-%3").arg(run).arg(thread).arg(n); }
// Cycles through 100 to 9,999,900 units and is never zero: n = 1 gives 200, n = 99998 gives
// 9,999,900 and n = 99999 starts again at 100.
Money amount(long long n) { return Money::fromUnits((n % 99999 + 1) * 100); }

// Builds one connection's worker for the program's side. What stays the same is set once here, and
// each call changes only the document and the amount before posting.
Worker programWorker(const PostingData& d, int run, int thread) {
    struct State {
        // Must stay declared before the service, which is constructed on it: members are built in
        // this order and destroyed in reverse.
        db::Connection connection;
        ledger::PostingService service;
        ledger::Movement movement;
        long long n = 0;
        explicit State(const db::ConnectionSettings& s)
            : connection(s), service(ledger::PostingOptions::fullRule(), connection) {}
    };
    auto s = std::make_shared<State>(d.database->settings());
    s->connection.connect();
    ledger::Movement& m = s->movement;
    m.company = d.hot.company;
    m.date = d.hot.day;
    m.bank = d.hot.bank;
    m.account = d.hot.account;
    m.description = d.hot.description;
    m.supplier = QString(6, QLatin1Char(' '));
    m.family = ledger::ColumnFamily::DEP;
    // The closure shares ownership of the state, so connection, service and movement live as long
    // as any copy of the worker.
    return [s, run, thread] {
        ++s->n;
        s->movement.document = document(run, thread, s->n);
        s->movement.amount = amount(s->n);
        s->service.Lanca_Movimento_Bancario(s->movement);
    };
}

// The hot posting's statements through `Statements` (prepare, run), with
// begin and commit given.
template <typename Statements, typename Begin, typename Commit>
Worker statementWorker(std::shared_ptr<Statements> st, const HotPosting& hot, const db::Dialect& dialect, int run,
                       int thread, Begin begin, Commit commit) {
    // Statements are prepared once, outside the closure, and their ids keep the list's order,
    // which is the order each posting runs them in.
    std::vector<int> ids;
    for (const QString& sql : hot.statements(dialect)) ids.push_back(st->prepare(sql));
    // Held through pointers because the closure's call operator is const: its own copies could not
    // be changed from one posting to the next.
    auto values = std::make_shared<QMap<QString, db::Value>>(hot.fixed());
    auto n = std::make_shared<long long>(0);
    return [=] {
        ++*n;
        (*values)[QStringLiteral("DOC")] = document(run, thread, *n);
        (*values)[QStringLiteral("VAL")] = amount(*n);
        // All the statements of a posting share one transaction, as on the program's side.
        begin(*st);
        for (int id : ids) st->run(id, *values);
        commit(*st);
    };
}

Worker reusedWorker(const PostingData& d, int run, int thread) {
    // Keeps the connection alive together with the statements prepared on it, and offers the
    // prepare and run that statementWorker calls.
    struct Owner {
        db::Connection connection;
        ReusedStatements statements;
        explicit Owner(const db::ConnectionSettings& s) : connection(s), statements(connection) {}
        int prepare(const QString& sql) { return statements.prepare(sql); }
        void run(int id, const QMap<QString, db::Value>& v) { statements.run(id, v); }
    };
    auto owner = std::make_shared<Owner>(d.database->settings());
    owner->connection.connect();
    return statementWorker(
        owner, d.hot, owner->connection.dialect(), run, thread, [](Owner& o) { o.connection.startTransaction(); },
        [](Owner& o) { o.connection.commit(); });
}

Worker sqliteWorker(const PostingData& d, int run, int thread) {
    auto st = std::make_shared<SqliteStatements>(d.database->sqliteFile());
    return statementWorker(
        st, d.hot, db::Dialect::of(db::Provider::Sqlite), run, thread,
        [](SqliteStatements& s) { s.exec("BEGIN IMMEDIATE"); },
        [](SqliteStatements& s) { s.exec("COMMIT"); });
}

enum class Variant { Baseline, Program, Reused };

// Measures one figure: tidy, count the rows, run the variant, count again. The reported time is
// the run's own, so generating the data on first use does not enter it.
void posting(benchmark::State& state, Backend backend, int connections, Variant variant) {
    for (auto _ : state) {
        try {
            PostingData& d = dataFor(backend);
            empresa_atual = d.hot.company;
            empresa_cadastros = d.hot.company;
            tidy(d);
            const qint64 before = movementRows(d.database->connection());
            const int run = nextRun();
            RunResult r;
            if (variant == Variant::Baseline && backend == Backend::PostgreSql) {
                // pgbench takes whole seconds, so the measuring time is rounded and kept to at
                // least one: 0.2 becomes 1 and 2.5 becomes 3.
                const int seconds = int(std::lround(std::max(1.0, measureSeconds())));
                const PgbenchResult p = runPgbench(*d.database, d.hot.pgbenchScript(), d.hot.pgbenchDefines(), connections, seconds);
                r.count = p.transactions;
                // Derived from pgbench's own rate, so that count over seconds gives that rate
                // back: 12,000 transactions at 1,500 per second make 8 seconds.
                r.seconds = p.transactions / p.tps;
            } else {
                r = runParallel(connections, measureSeconds(), [&](int thread) {
                    switch (variant) {
                    case Variant::Program: return programWorker(d, run, thread);
                    case Variant::Reused: return reusedWorker(d, run, thread);
                    // Only SQLite's baseline gets here, PostgreSQL's having gone to pgbench above.
                    // It leaves the switch for the return below it.
                    case Variant::Baseline: break;
                    }
                    return sqliteWorker(d, run, thread);
                });
            }
            const qint64 written = movementRows(d.database->connection()) - before;
            // Each posting must leave exactly one movement row. A run whose count disagrees with
            // the table is reported as an error, not as a speed.
            if (written != r.count) {
                state.SkipWithError(QStringLiteral("%1 postings counted, %2 movement rows written")
                                        .arg(r.count)
                                        .arg(written)
                                        .toStdString()
                                        .c_str());
                return;
            }
            reportManual(state, double(r.count), r.seconds);
            state.counters["postings"] = double(r.count);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
}

}  // namespace

void registerPostingBenchmarks() {
    std::vector<Backend> backends;
    if (postgresConfigured() || requireAll()) backends.push_back(Backend::PostgreSql);
    backends.push_back(Backend::Sqlite);
    const std::pair<Variant, const char*> variants[] = {
        {Variant::Baseline, "baseline"}, {Variant::Program, "program"}, {Variant::Reused, "reused"}};
    for (Backend b : backends)
        for (int connections : {1, 8})
            for (const auto& [variant, name] : variants) {
                const std::string figure = QStringLiteral("Posting/%1/connections:%2/%3")
                                               .arg(backendName(b))
                                               .arg(connections)
                                               .arg(QLatin1String(name))
                                               .toStdString();
                // One iteration is enough, as the run inside it lasts for the measuring time by
                // itself. Repetitions call posting() again, each with a new run number.
                auto* bm = benchmark::RegisterBenchmark(figure.c_str(), posting, b, connections, variant)
                               ->Iterations(1)
                               ->UseManualTime()
                               ->Unit(benchmark::kMillisecond);
                if (repetitions() > 1) bm->Repetitions(repetitions())->ReportAggregatesOnly();
            }
}

// For after the last posting figure: a later dataFor() would generate the year anew.
void releasePostingData() { allData().clear(); }

}  // namespace vkd::bench
