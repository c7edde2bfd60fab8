#pragma once

#include "bench/support/DataGenerator.h"

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// VKDCONTA_PREVISTO: the daily forecast of every account of the chart for
// each calendar month, as a controller plans the year (weekdays heavier than
// weekends). Drawn from its own random stream, so every other generated row
// stays as it was. Inside the generator's transaction.
void generateForecasts(db::Connection& connection, const GeneratorOptions& options, GeneratedData& out);

}  // namespace vkd::bench
