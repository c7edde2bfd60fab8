#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// The treasury's tables: the movement book, the month balances of the banks
// and the month states.
namespace vkd::schema::treasury {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::treasury
