#pragma once

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

struct GeneratorOptions;
struct GeneratedData;

// What the monthly trial balance reads beyond the rest of the history,
// written after it in a transaction of its own, from a random stream of its
// own (so every row the years had stays as they were): a chart with synthetic
// accounts over analytic ones, revenue of both types and of the three
// trial-balance groups, expense of the three inventory groups, a few
// accounts outside the cash summary, and a budget for every month; the
// movements of every company on them (a twenty-fifth of each year's
// movements, some reversed) with the month rows they change (day columns
// and every later opening, into the years after); and each month-end's
// economic indicators. The new account codes join `data`'s revenue and
// expense lists.
void generateTrialBalanceBooks(db::Connection& connection, const GeneratorOptions& options, GeneratedData& data);

}  // namespace vkd::bench
