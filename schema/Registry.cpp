#include "schema/Registry.h"

#include "schema/payables/Payables.h"
#include "schema/masterdata/Masterdata.h"
#include "schema/registries/Registries.h"
#include "schema/reports/Reports.h"
#include "schema/revenues/Revenues.h"
#include "schema/suite/Suite.h"
#include "schema/summary/Summary.h"
#include "schema/treasury/Treasury.h"

namespace vkd::schema {

const std::vector<Subsystem>& subsystems() {
    // One line per subsystem.
    static const std::vector<Subsystem> list{
        {"suite", suite::tables, suite::demoRows},
        {"masterdata", masterdata::tables, masterdata::demoRows},
        {"registries", registries::tables, registries::demoRows},
        // The treasury's rows are the demo's books, posted by the program's own
        // services (src/demo), not written here.
        {"treasury", treasury::tables, nullptr},
        {"payables", payables::tables, payables::demoRows},
        {"summary", summary::tables, summary::demoRows},
        {"revenues", revenues::tables, revenues::demoRows},
        {"reports", reports::tables, reports::demoRows},
    };
    return list;
}

}  // namespace vkd::schema
