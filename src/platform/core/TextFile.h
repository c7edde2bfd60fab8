#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <stdexcept>

class QTemporaryFile;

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
// The lines of a text file's bytes, as TextFileReader reads them.
QStringList decodeTextLines(QByteArrayView bytes);

// A text file that cannot be opened, read or written. The message names the
// path and the reason.
class TextFileError : public std::runtime_error {
public:
    TextFileError(const QString& path, const QString& message);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// A text file as it was written or read, once: what is shown and printed
// afterwards comes from here and not from the file again, which someone else
// may have changed in between.
struct TextFileContent {
    QString path;
    QByteArray bytes;

    QStringList lines() const { return decodeTextLines(bytes); }
    // TextFileError when the file cannot be read.
    static TextFileContent read(const QString& path);
};

// Writes a text file line by line, replacing what was there. A path may also
// be a device (a printer port).
class TextFileWriter {
public:
    // Replace starts the file anew; Append adds to its end (a print route that
    // is a plain file collects every job, as a printer would). Append follows
    // a symbolic link only to a device or a pipe: a link to a plain file, such
    // as one planted in place of the route's file, is refused and its target
    // left untouched.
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

// Writes a report into a folder that other users may write to. The lines go
// into a new file created beside `path` (exclusively, readable and writable
// by its owner only), which commit() renames into place: a link planted at
// `path` is replaced, never followed, and nobody sees the file half written.
// The bytes written are kept in content().
class PrivateTextFileWriter {
public:
    explicit PrivateTextFileWriter(const QString& path);
    // Not committed: the new file is removed and `path` stays as it was.
    ~PrivateTextFileWriter();
    PrivateTextFileWriter(const PrivateTextFileWriter&) = delete;
    PrivateTextFileWriter& operator=(const PrivateTextFileWriter&) = delete;

    void writeLine(QStringView line);
    // Flushes, closes and renames into place; TextFileError on failure.
    // Committing twice does nothing.
    void commit();
    const QString& path() const { return content_.path; }
    const TextFileContent& content() const { return content_; }

private:
    [[noreturn]] void fail(const QString& what);

    TextFileContent content_;
    std::unique_ptr<QTemporaryFile> file_;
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
