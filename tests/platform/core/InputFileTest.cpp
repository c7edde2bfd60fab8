// Reading a file the user names: only a plain file opens, and of a line only
// its start is kept, whatever its line ends.

#include "platform/core/InputFile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using vkd::InputFileOpened;

// Reads until no line is left. An empty line still counts as a line, so the loop tests whether
// there is a value and not whether it has text.
QList<QByteArray> linesOf(const QByteArray& bytes, qsizetype keep) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    QList<QByteArray> out;
    while (const auto line = vkd::readLineStart(in, keep)) out << *line;
    return out;
}

TEST(InputFile, ALineKeepsItsStartAndLosesItsLineEnd) {
    // Ten characters, the same as the number kept below, so the cases fall one short of the limit,
    // on it and over it. After a line that is too long the next must still start at X, which shows
    // that the rest was skipped and not returned as another line.
    const QByteArray k(10, 'k');
    const struct {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"CR LF", "ABC\r\nDEF\r\n", {"ABC", "DEF"}},
        {"LF, last line without one", "ABC\nDEF", {"ABC", "DEF"}},
        {"empty lines", "\n\r\n", {"", ""}},
        {"one short of the width", k.left(9) + "\r\nX", {k.left(9), "X"}},
        {"the width, CR LF", k + "\r\nX\r\n", {k, "X"}},
        {"the width, LF", k + "\nX", {k, "X"}},
        {"one over", k + "Z\nX", {k, "X"}},
        {"far over, the rest skipped", k + QByteArray(100000, 'z') + "\r\nX", {k, "X"}},
        {"far over at the end", k + QByteArray(100000, 'z'), {k}},
        {"a lone CR inside is kept", "A\rB\r\n", {"A\rB"}},
        {"a NUL is a character", QByteArray("A\0B\n", 4), {QByteArray("A\0B", 3)}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.bytes, 10), c.lines) << c.name;
}

TEST(InputFile, OnlyAPlainFileOpens) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("NOTAS.TXT");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("X\n");
    }
    const QString pipe = dir.filePath("PIPE.TXT");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so it has to be
    // recognised without blocking.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath("LINK.TXT");
    ASSERT_TRUE(QFile::link(plain, link));
    // A link is judged by its target and opens. An empty path counts as missing, while a directory
    // or a device exists but is not a file.
    const struct {
        QString path;
        InputFileOpened expected;
    } cases[] = {
        {plain, InputFileOpened::Opened},       {link, InputFileOpened::Opened},
        {dir.filePath("NADA.TXT"), InputFileOpened::Missing}, {QString(), InputFileOpened::Missing},
        {pipe, InputFileOpened::NotAFile},      {dir.path(), InputFileOpened::NotAFile},
        {"/dev/null", InputFileOpened::NotAFile},
    };
    for (const auto& c : cases) {
        QFile f;
        EXPECT_EQ(vkd::openInputFile(f, c.path), c.expected) << c.path.toStdString();
        EXPECT_EQ(f.isOpen(), c.expected == InputFileOpened::Opened) << c.path.toStdString();
        if (f.isOpen()) {
            // The whole content comes back, so opening has consumed nothing.
            EXPECT_EQ(f.readAll(), "X\n");
        }
    }
}

}  // namespace
