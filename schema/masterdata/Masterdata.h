#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// Banks, bank groupers, the module's chart of accounts with its forecasts,
// account groupers, document types and the associations with the accounting
// chart; and the accounting module's plans and accounts, which they name.
namespace vkd::schema::masterdata {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::masterdata
