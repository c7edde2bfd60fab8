#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// The revenue tables: the forecasts and the other revenue per shift, and the
// lines module's tables the revenue forms read (lines, sections, revenue per
// line and day, the per-line controls).
namespace vkd::schema::revenues {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

// The ticket-office and billing modules' tables the imports read (and the
// payroll movements the trial balance reads), and their demo rows.
std::vector<Table> siblingTables();
void siblingDemoRows(db::Connection& connection);

}  // namespace vkd::schema::revenues
