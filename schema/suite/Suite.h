#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// The sibling modules' tables that the log-in and the shell read or write.
namespace vkd::schema::suite {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::suite
