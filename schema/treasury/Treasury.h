#pragma once

#include "schema/Table.h"

#include <vector>

// The treasury's tables: the movement book, the month balances of the banks
// and the month states.
namespace vkd::schema::treasury {

std::vector<Table> tables();

}  // namespace vkd::schema::treasury
