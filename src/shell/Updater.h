#pragma once

#include <QString>

namespace vkd::shell {

// The updater beside the program: "Updater.exe", or "Updater" where programs
// carry no extension. Empty when neither is there.
QString updaterPath(const QString& folder);

// Starts it detached with the running program's full path as its one
// argument (passed apart, so blanks in either path are safe) and goes on.
// A missing updater is said in a warning with the application's title.
void startUpdater(const QString& folder, const QString& programFile);

}  // namespace vkd::shell
