#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::schema {

// One subsystem's part of the schema: its tables and its demo rows.
struct Subsystem {
    const char* name;
    std::vector<Table> (*tables)();
    void (*demoRows)(db::Connection&);
};

// In creation order; a later subsystem may rely on the rows of an earlier one.
const std::vector<Subsystem>& subsystems();

}  // namespace vkd::schema
