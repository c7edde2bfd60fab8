#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// Payable documents: the commitment register and everything that settles,
// groups or pays its instalments, with the stock module's invoices that
// become documents.
namespace vkd::schema::payables {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::payables
