#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::shell::upgrade {

// Every index the server keeps on `table` (its key's among them), each
// its columns in order, in upper case; none when the catalog cannot be read.
std::vector<QStringList> tableIndexes(db::Connection& connection, const QString& table);

// Whether one of `existing` begins with `columns`: it serves every read an
// index of those columns would, so another would only slow the writes.
bool servedBy(const std::vector<QStringList>& existing, const QStringList& columns);

}  // namespace vkd::shell::upgrade
