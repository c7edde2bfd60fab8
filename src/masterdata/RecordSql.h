#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <utility>
#include <vector>

// The statements the registries write with: every value bound, every name
// a fixed identifier of the calling form (checked, never input).
namespace vkd::masterdata {

using Columns = std::vector<std::pair<QString, db::Value>>;

// INSERT INTO table (names...) VALUES (...), the columns in the order given.
void insertRow(const QString& table, const Columns& values);
// UPDATE table SET values WHERE key; the rows changed.
int updateRows(const QString& table, const Columns& values, const Columns& key);
// The rows of the key locked as a change locks them, until the transaction
// ends (UPDATE table SET column = column): another user's share lock on
// them, or change of them, waits, or this waits for it. The rows found.
int lockRows(const QString& table, const QString& column, const Columns& key);
// DELETE FROM table WHERE key; the rows removed.
int deleteRows(const QString& table, const Columns& key);
// Whether a row with the key exists.
bool rowExists(const QString& table, const Columns& key);

}  // namespace vkd::masterdata
