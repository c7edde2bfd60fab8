#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vkd::db {

// "KEY=value;KEY=value" for a DSN-less ODBC connection. A value holding ";",
// braces or blanks at its ends is written in braces ("}" doubled), so a
// password can never add attributes of its own.
QString odbcConnectionString(const QList<QPair<QString, QString>>& attributes);

}  // namespace vkd::db
