#pragma once

#include <QStringList>

namespace vkd::shell::upgrade {

// The upgrade script of this version, in Oracle syntax, line by line as the
// schema-upgrade form shows it. Statements end with ";"; blank lines and
// lines beginning with "//" are skipped.
const QStringList& scriptLines();

}  // namespace vkd::shell::upgrade
