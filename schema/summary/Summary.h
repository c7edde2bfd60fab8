#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// The daily movement summary: the declared day totals, the lines of the
// fiscal day summary that the output register book reads, and the ticket
// office's trip sheets with their passenger and fare lines, which the
// summary reads.
namespace vkd::schema::summary {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::summary
