#pragma once

#include <QString>

namespace vkd::shell {

// The help files the menu names ("VKD.HLP", "WINHELP.HLP") are read as the
// HTML file of the same base name in `folder`, opened with the desktop's
// viewer. A missing file is said in a message, and so is a file that is there
// when no program to show it is.
QString helpFilePath(const QString& helpFile, const QString& folder);
void showHelpContents(const QString& helpFile, const QString& folder);

}  // namespace vkd::shell
