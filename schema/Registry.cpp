#include "schema/Registry.h"

#include "schema/payables/Payables.h"
#include "schema/suite/Suite.h"

namespace vkd::schema {

const std::vector<Subsystem>& subsystems() {
    // One line per subsystem.
    static const std::vector<Subsystem> list{
        {"suite", suite::tables, suite::demoRows},
        {"payables", payables::tables, nullptr},
    };
    return list;
}

}  // namespace vkd::schema
