#pragma once

#include "schema/Table.h"

#include <vector>

// Payable documents: the commitment register and everything that settles,
// groups or pays its instalments.
namespace vkd::schema::payables {

std::vector<Table> tables();

}  // namespace vkd::schema::payables
