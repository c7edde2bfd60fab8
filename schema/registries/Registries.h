#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

// Suppliers with their accounts per company, municipalities, clients,
// holidays (the sibling modules' tables this module keeps), and the
// module's economic indices and other values.
namespace vkd::schema::registries {

std::vector<Table> tables();
void demoRows(db::Connection& connection);

}  // namespace vkd::schema::registries
