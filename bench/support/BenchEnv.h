#pragma once

#include "bench/support/DataGenerator.h"
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

// What a benchmark run may use: the mode (a full run or the smoke run of the
// test suite) and the PostgreSQL that scripts/bench or scripts/test started.
namespace vkd::bench {

// --smoke on the command line: tiny data and a fraction of a second per
// figure, to show that every benchmark still runs.
bool smoke();
void setSmoke(bool on);

// Seconds that one throughput figure is measured for (VKD_BENCH_SECONDS,
// default 5), and how many times (VKD_BENCH_REPETITIONS, default 3; the
// median counts). Smoke runs: a fraction of a second, once.
double measureSeconds();
int repetitions();

// The data every figure runs on: GeneratorOptions' defaults (tiny() in
// smoke runs), with VKD_BENCH_MOVEMENTS and VKD_BENCH_DOCUMENTS (a year's),
// VKD_BENCH_YEARS (of history, the figures on the last) and the first of
// VKD_BENCH_SUPPLIERS over them.
GeneratorOptions generatorOptions();
// The supplier counts of the look-up figures, smallest first:
// VKD_BENCH_SUPPLIERS, numbers separated by commas (1000,10000,100000;
// smoke runs 20 and 250). The smallest is the figure's baseline.
std::vector<int> supplierCounts();

// VKD_TEST_PG_HOST, _PORT, _USER, _DATABASE and _PASSWORD, as the tests read
// them. Empty settings' provider when they are not set.
db::ConnectionSettings postgresSettings();
bool postgresConfigured();
// VKD_TEST_REQUIRE_ALL=1: the PostgreSQL figures run, and fail when no
// PostgreSQL is configured, instead of being left out.
bool requireAll();

// pgbench of the installed PostgreSQL (VKD_PGBENCH overrides), or empty.
QString pgbenchProgram();

}  // namespace vkd::bench
