#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::schema {

// Column names with their values.
using Row = std::vector<std::pair<QString, db::Value>>;

// INSERT INTO table (names...) VALUES (values...), every value bound:
//   insertRow(c, "ESTALMOX", {{"A_CO", "001"}, {"A_NO", "ALMOXARIFADO CENTRAL"}});
void insertRow(db::Connection& connection, const QString& table, const Row& values);

}  // namespace vkd::schema
