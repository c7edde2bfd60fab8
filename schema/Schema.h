#pragma once

#include "schema/Table.h"

#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::schema {

// Every table the demo database and the tests create, subsystem by
// subsystem (see Registry.cpp). The program itself never creates tables.
const std::vector<Table>& allTables();
// The registered table of that name, or nullptr.
const Table* findTable(const QString& name);

// Creates every registered table on `connection`, in one transaction where
// the server allows DDL in one.
void createAll(db::Connection& connection);
// Drops every registered table that exists.
void dropAll(db::Connection& connection);
// Writes the demo rows of every subsystem, in one transaction.
void insertDemoRows(db::Connection& connection);

}  // namespace vkd::schema
