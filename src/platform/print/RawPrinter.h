#pragma once

#include <QString>
#include <QStringList>

namespace vkd::print {

// Copies a text file line by line, unchanged, to a print route (see
// PrintRoute): written to the path, or spooled raw to CUPS. Returns only when
// the whole file reached the route; otherwise throws (PrintError or
// TextFileError) and nothing claims success.
void printRaw(const QString& sourcePath, const QString& route, const QString& title);
// The same with the file's lines already read.
void printRawLines(const QStringList& lines, const QString& route, const QString& title);

}  // namespace vkd::print
