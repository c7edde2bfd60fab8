#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <stdexcept>

namespace vkd::demo {

// Why the demo cannot be written where it was asked, in the tool's words.
class DemoTargetError : public std::runtime_error {
public:
    explicit DemoTargetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The database a configuration file names, as the program beside that file
// would connect to it (a SQLite file relative to the file's folder, created
// when missing; a protected password opened with `passwordKeyFile`, or the
// user's key when it is empty).
db::ConnectionSettings databaseNamedBy(const QString& iniPath, const QString& passwordKeyFile = QString());

// Replaces every table of the module and of the suite that the schema
// registers on `connection` by the demo: the tables dropped, created again
// and filled by writeDemoDatabase. Nothing else in the database is touched.
void replaceWithDemo(db::Connection& connection);

}  // namespace vkd::demo
