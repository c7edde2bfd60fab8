#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// The work tables of the operational reports: the days of the bank
// statement's layout 2.
namespace vkd::schema::reports {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::reports
