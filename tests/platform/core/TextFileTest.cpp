/*
 * Checks line-based text files stored as Latin-1 with CR LF endings: the encoding, the plain
 * reader and writer, and a private writer whose file appears under its name only on commit. Most
 * cases write through the class under test and then compare raw bytes read back by a separate
 * helper, so an error in encoding or line ends cannot cancel itself out. The rest check failures,
 * which surface as TextFileError, and how links are treated.
 */
#include "platform/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using vkd::TextFileError;
using vkd::TextFileReader;
using vkd::TextFileWriter;

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so callers compare
// with non-empty content.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// ASSERT_TRUE only leaves this helper, not the calling test. The bytes reach the disk when f is
// destroyed on return.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(TextFile, EncodesLatin1AndReplacesEveryOtherCharacterByOneQuestionMark) {
    struct Case { QString text; QByteArray bytes; };
    // A hex escape runs on through any hex digit that follows: \xE3o is safe to write because o is
    // not one, but a following a to f would be swallowed. Control codes such as 1B and 0F pass
    // through unchanged.
    const Case cases[] = {
        {QStringLiteral("Impressão"), QByteArray("Impress\xE3o")},
        {QStringLiteral("ÇÃO º ª"), QByteArray("\xC7\xC3O \xBA \xAA")},
        {QStringLiteral("\x1B\x0F"), QByteArray("\x1B\x0F")},
        {QStringLiteral("€ 10"), QByteArray("? 10")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80z"), QByteArray("a?z")},  // one character, two code units
    };
    for (const auto& c : cases) EXPECT_EQ(vkd::encodeText(c.text), c.bytes) << c.text.toStdString();
}

TEST(TextFile, WritesCrLfLinesAndReplacesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VKD_USU.001");
    // The old content is there to be cut off: a writer that failed to truncate would leave its
    // tail after the new lines or in their place.
    writeBytes(path, "old content that is longer than the new one\n");
    TextFileWriter w(path);
    w.writeLine(u"CADASTRO DE BANCOS");
    w.writeLine(u"");
    w.writeLine(u"\f");
    w.writeLine(QStringLiteral("001  Banco São €"));
    w.close();
    // A second close must neither throw nor add bytes.
    w.close();
    EXPECT_EQ(bytesOf(path), QByteArray("CADASTRO DE BANCOS\r\n\r\n\f\r\n001  Banco S\xE3o ?\r\n"));
}

TEST(TextFile, ReadsCrLfAndLfLinesAndKeepsEveryByte) {
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    // Only a CR directly before the LF belongs to the line end, so the one inside tr\rs stays. The
    // final line has no terminator and still counts.
    writeBytes(path, QByteArray("um\r\ndois\ntr\rs\r\n\f\r\n\r\n\xE7\xE3o"));
    TextFileReader r(path);
    EXPECT_EQ(r.readAll(), (QStringList{u"um"_s, u"dois"_s, u"tr\rs"_s, u"\f"_s, u""_s, u"ção"_s}));
    // The end is an empty optional, which keeps it apart from a blank line, returned as an empty
    // string.
    EXPECT_FALSE(r.readLine().has_value());
}

TEST(TextFile, EmptyFileHasNoLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.txt");
    writeBytes(path, {});
    TextFileReader r(path);
    EXPECT_FALSE(r.readLine().has_value());
}

TEST(TextFile, ErrorsNameThePath) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("nao-existe.txt");
    try {
        TextFileReader r(missing);
        FAIL() << "a missing file was opened";
    } catch (const TextFileError& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_NE(QString::fromStdString(e.what()).indexOf(missing), -1) << e.what();
    }
    // The writer does not create missing folders, so opening fails in the constructor.
    const QString unwritable = dir.filePath("pasta-que-falta/arquivo.txt");
    try {
        TextFileWriter w(unwritable);
        FAIL() << "a file in a missing folder was opened";
    } catch (const TextFileError& e) {
        EXPECT_NE(QString::fromStdString(e.what()).indexOf(unwritable), -1) << e.what();
    }
}

TEST(TextFile, AFullDeviceFailsOnWriteOrClose) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    // /dev/full opens normally and fails writes for lack of space. With buffering the failure may
    // show only at close, so both the loop and the close are inside the checked block.
    EXPECT_THROW(
        {
            TextFileWriter w("/dev/full");
            for (int i = 0; i < 10000; ++i) w.writeLine(u"linha de relatório com algum texto");
            w.close();
        },
        TextFileError);
}

// A report in a folder others may write to: a link planted at its name is
// replaced by the new file, never followed; the file is its owner's only.
TEST(PrivateTextFile, ReplacesALinkAtItsNameAndKeepsTheBytesWritten) {
    // The link's target lives in a second folder, so the listing at the end shows the report
    // folder alone.
    QTemporaryDir dir, elsewhere;
    const QString target = elsewhere.filePath("alheio.txt");
    writeBytes(target, "ALHEIO\n");
    const QString path = dir.filePath("VKD_USU.001");
    ASSERT_TRUE(QFile::link(target, path));

    vkd::PrivateTextFileWriter w(path);
    w.writeLine(u"CADASTRO DE BANCOS");
    w.writeLine(QStringLiteral("001  Banco São"));
    w.commit();
    // Committing again must leave the finished file as it is.
    w.commit();

    EXPECT_EQ(bytesOf(target), "ALHEIO\n");
    const QFileInfo written(path);
    EXPECT_FALSE(written.isSymLink());
    // The mask keeps Qt's owner, group and other bits and drops the user bits (0x0700), which
    // describe the current user and would spoil the comparison. Read and write for the owner is
    // 0x6000.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(written.permissions() & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytesOf(path), "CADASTRO DE BANCOS\r\n001  Banco S\xE3o\r\n");
    EXPECT_EQ(w.content().bytes, bytesOf(path));
    EXPECT_EQ(w.content().lines(), (QStringList{u"CADASTRO DE BANCOS"_s, u"001  Banco São"_s}));
    // Hidden and System are included so that a leftover temporary file or broken link would be
    // listed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"VKD_USU.001"});
}

TEST(PrivateTextFile, AReportOfManyLinesKeepsEachLineEncodedAsTheFileHasIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VKD_USU.010");
    // Lines of every length, some with characters outside Latin-1 (one of
    // them two code units), as a long report writes them.
    const QStringList lines{u""_s, u"Saldo Anterior"_s, u"AÇÃO \u20AC 1"_s, u"\U0001F600 fim"_s,
                            QString(128, u'x'), u"João"_s};
    QByteArray expected;
    vkd::PrivateTextFileWriter w(path);
    // The six lines are cycled, so each is written 500 times.
    for (int i = 0; i < 3000; ++i) {
        const QString& line = lines[i % lines.size()];
        w.writeLine(line);
        expected += vkd::encodeTextLine(line);
    }
    w.commit();
    EXPECT_EQ(bytesOf(path), expected);
    EXPECT_EQ(w.content().bytes, expected);
    // The expected bytes above come from encodeTextLine itself, so literal bytes here pin down
    // that function independently.
    EXPECT_EQ(vkd::encodeTextLine(lines[2]), "A\xC7\xC3O ? 1\r\n");
    EXPECT_EQ(vkd::encodeTextLine(lines[3]), "? fim\r\n");
}

TEST(PrivateTextFile, AReportNotFinishedLeavesTheOldFileAndNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("VKD_USU.001");
    writeBytes(path, "ANTERIOR\r\n");
    {
        // Destroyed without commit, the writer must discard its lines and any working file.
        vkd::PrivateTextFileWriter w(path);
        w.writeLine(u"PELA METADE");
    }
    EXPECT_EQ(bytesOf(path), "ANTERIOR\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"VKD_USU.001"});
}

// Appending (a print route that is a plain file): a link is followed only
// to a device or a pipe, never to a plain file planted in the route's place.
TEST(TextFile, AppendingFollowsALinkOnlyToADevice) {
    QTemporaryDir dir;
    const QString route = dir.filePath("impressora.prn");
    writeBytes(route, "JOB 1\r\n");
    {
        TextFileWriter w(route, TextFileWriter::Mode::Append);
        w.writeLine(u"JOB 2");
        w.close();
    }
    EXPECT_EQ(bytesOf(route), "JOB 1\r\nJOB 2\r\n");

    const QString target = dir.filePath("alheio.txt");
    writeBytes(target, "ALHEIO\n");
    const QString planted = dir.filePath("planted.prn");
    ASSERT_TRUE(QFile::link(target, planted));
    EXPECT_THROW(TextFileWriter(planted, TextFileWriter::Mode::Append), TextFileError);
    EXPECT_EQ(bytesOf(target), "ALHEIO\n");
    const QString dangling = dir.filePath("dangling.prn");
    // Opening a dangling link for writing would normally create its target, so the test also
    // checks that nada.txt did not appear.
    ASSERT_TRUE(QFile::link(dir.filePath("nada.txt"), dangling));
    EXPECT_THROW(TextFileWriter(dangling, TextFileWriter::Mode::Append), TextFileError);
    EXPECT_FALSE(QFile::exists(dir.filePath("nada.txt")));

    if (!QFile::exists("/dev/null")) return;
    const QString device = dir.filePath("porta");
    ASSERT_TRUE(QFile::link("/dev/null", device));
    // Nothing can be read back from the null device; the check is that opening through the link,
    // writing and closing do not throw.
    TextFileWriter w(device, TextFileWriter::Mode::Append);
    w.writeLine(u"JOB 3");
    w.close();
}
