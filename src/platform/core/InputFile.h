#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace vkd {

// A file the user names for the program to read (an import). Only a plain
// file is opened: a named pipe would hold the program until someone writes
// to it, and a device or a folder is no file to import.
enum class InputFileOpened {
    Opened,
    Missing,     // no such file
    NotAFile,    // a folder, a pipe, a device, a socket
    Unreadable,  // it is a file, but it cannot be opened
};

// Opens `path` into `file` for reading when it is a plain file (a link to
// one counts). The kind is checked before opening and again on what was
// opened, without waiting, so nothing swapped in between can block.
InputFileOpened openInputFile(QFile& file, const QString& path);

// The next line of `in`, cut to its first `keep` bytes and without its line
// end; the rest of a longer line is skipped without being held in memory.
// nullopt at the end of the input. A CR before the line end is dropped; a
// line cut short keeps what it holds at the cut.
std::optional<QByteArray> readLineStart(QIODevice& in, qsizetype keep);

}  // namespace vkd
