#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <stdexcept>

namespace vkd {

// Every text file the program writes for printing, and reads back to print,
// is 8-bit Latin-1 with CR LF line ends: what matrix printers and the files
// of the original expect. This header is the one place that decides it.

// Latin-1 bytes of `text`; a character outside Latin-1 becomes one "?".
QByteArray encodeText(QStringView text);
// `line` encoded as above, followed by CR LF.
QByteArray encodeTextLine(QStringView line);
// Latin-1 bytes as text (every byte is a character, nothing is lost).
QString decodeText(QByteArrayView bytes);

// A text file that cannot be opened, read or written. The message names the
// path and the reason.
class TextFileError : public std::runtime_error {
public:
    TextFileError(const QString& path, const QString& message);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// Writes a text file line by line, replacing what was there. A path may also
// be a device (a printer port).
class TextFileWriter {
public:
    // Replace starts the file anew (reports); Append adds to its end (a print
    // route that is a plain file collects every job, as a printer would).
    enum class Mode { Replace, Append };
    explicit TextFileWriter(const QString& path, Mode mode = Mode::Replace);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void writeLine(QStringView line);
    // Flushes and closes; a write the system refused shows up here at the
    // latest. Closing twice does nothing.
    void close();
    const QString& path() const { return path_; }

private:
    [[noreturn]] void fail(const QString& what);

    QString path_;
    QFile file_;
};

// Reads a text file line by line. A line ends with CR LF or LF; a last line
// without a line end still counts; a lone CR inside a line is kept.
class TextFileReader {
public:
    explicit TextFileReader(const QString& path);
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // The next line without its line end, or nullopt at the end of the file.
    std::optional<QString> readLine();
    QStringList readAll();
    const QString& path() const { return path_; }

private:
    QString path_;
    QFile file_;
};

}  // namespace vkd
