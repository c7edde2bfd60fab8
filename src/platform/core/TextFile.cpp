#include "platform/core/TextFile.h"

#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>
#include <system_error>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vkd {

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

#if defined(Q_OS_UNIX)
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A route is opened for appending as it is named, but a symbolic link is
// followed only to a device or a pipe (a printer port reached through a
// link): a link to a plain file may have been planted in place of the
// route's file, and its target is never written.
void openAppending(QFile& file, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(name.constData(), flags | O_CREAT | O_NOFOLLOW, 0666);
    if (fd < 0 && (errno == ELOOP || errno == EMLINK)) {
        fd = ::open(name.constData(), flags);
        struct stat st {};
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))) {
            ::close(fd);
            throw TextFileError(path, cannotWrite(path, QStringLiteral("é um link simbólico que não leva a um "
                                                                      "dispositivo, e não é seguido.")));
        }
    }
    if (fd < 0) throw TextFileError(path, cannotWrite(path, systemReason(errno)));
    // The descriptor appends by itself; QFile's Append would seek, which a
    // device or a pipe refuses.
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw TextFileError(path, cannotWrite(path, file.errorString()));
    }
}
#else
void openAppending(QFile& file, const QString& path) {
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw TextFileError(path, cannotWrite(path, file.errorString()));
}
#endif

std::filesystem::path fsPath(const QString& path) {
#if defined(Q_OS_WIN)
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// `text` encoded at the end of `out`, which grows by at most its length
// (room for `extra` more bytes made at once, doubling, so a file of many
// lines is not copied at every one).
void appendEncoded(QByteArray& out, QStringView text, qsizetype extra = 0) {
    const qsizetype start = out.size();
    if (start + text.size() + extra > out.capacity())
        out.reserve(std::max(2 * out.capacity(), start + text.size() + extra));
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0xFF) {
            *to++ = char(c);
            continue;
        }
        // A character beyond the basic plane is two code units but one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        *to++ = '?';
    }
    out.truncate(to - out.constData());
}

void appendEncodedLine(QByteArray& out, QStringView line) {
    appendEncoded(out, line, 2);
    out.append("\r\n", 2);
}

}  // namespace

QByteArray encodeText(QStringView text) {
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QByteArray encodeTextLine(QStringView line) {
    QByteArray out;
    appendEncodedLine(out, line);
    return out;
}

QString decodeText(QByteArrayView bytes) { return QString::fromLatin1(bytes); }

QStringList decodeTextLines(QByteArrayView bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r') --end;
        lines << decodeText(bytes.sliced(start, end - start));
        start = next;
    }
    return lines;
}

TextFileContent TextFileContent::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TextFileError(path, QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                      .arg(path, file.errorString()));
    TextFileContent content{path, file.readAll()};
    if (file.error() != QFileDevice::NoError)
        throw TextFileError(path, QStringLiteral("Erro ao ler o arquivo \"%1\": %2").arg(path, file.errorString()));
    return content;
}

TextFileError::TextFileError(const QString& path, const QString& message)
    : std::runtime_error(message.toStdString()), path_(path) {}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : path_(path), file_(path) {
    if (mode == Mode::Append) {
        openAppending(file_, path_);
        return;
    }
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw TextFileError(path_, cannotWrite(path_, file_.errorString()));
}

TextFileWriter::~TextFileWriter() {
    // An unwinding caller already reports its own error; nothing to add here.
    if (file_.isOpen()) file_.close();
}

void TextFileWriter::writeLine(QStringView line) {
    const QByteArray bytes = encodeTextLine(line);
    if (file_.write(bytes) != bytes.size()) fail(file_.errorString());
}

void TextFileWriter::close() {
    if (!file_.isOpen()) return;
    if (!file_.flush()) fail(file_.errorString());
    file_.close();
    if (file_.error() != QFileDevice::NoError) fail(file_.errorString());
}

void TextFileWriter::fail(const QString& what) {
    const QString message = QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(path_, what);
    file_.close();
    throw TextFileError(path_, message);
}

PrivateTextFileWriter::PrivateTextFileWriter(const QString& path)
    : content_{path, {}}, file_(std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"))) {
    // QTemporaryFile creates the file exclusively, for its owner only (0600,
    // whatever the umask): nothing to change afterwards.
    if (!file_->open()) throw TextFileError(path, cannotWrite(path, file_->errorString()));
}

PrivateTextFileWriter::~PrivateTextFileWriter() = default;  // an uncommitted file removes itself

void PrivateTextFileWriter::writeLine(QStringView line) {
    if (!file_ || !file_->isOpen()) fail(QStringLiteral("o arquivo já foi fechado."));
    // Encoded once, where the content keeps it; the file gets it all at
    // once when committed, nobody sees it before.
    appendEncodedLine(content_.bytes, line);
}

void PrivateTextFileWriter::commit() {
    if (!file_) return;
    if (file_->write(content_.bytes) != content_.bytes.size() || !file_->flush()) fail(file_->errorString());
    const QString written = file_->fileName();
    file_->setAutoRemove(false);
    file_->close();
    if (file_->error() != QFileDevice::NoError) {
        QFile::remove(written);
        fail(file_->errorString());
    }
    file_.reset();
    // rename() puts the new file in place of whatever has the name, a link
    // included, without following it.
    std::error_code error;
    std::filesystem::rename(fsPath(written), fsPath(content_.path), error);
    if (error) {
        QFile::remove(written);
        throw TextFileError(content_.path, QStringLiteral("Erro ao gravar o arquivo \"%1\": %2")
                                               .arg(content_.path, QString::fromStdString(error.message())));
    }
}

void PrivateTextFileWriter::fail(const QString& what) {
    file_.reset();  // removes the new file
    throw TextFileError(content_.path,
                        QStringLiteral("Erro ao gravar o arquivo \"%1\": %2").arg(content_.path, what));
}

TextFileReader::TextFileReader(const QString& path) : path_(path), file_(path) {
    if (!file_.open(QIODevice::ReadOnly))
        throw TextFileError(path_, QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                                       .arg(path_, file_.errorString()));
}

std::optional<QString> TextFileReader::readLine() {
    if (file_.atEnd()) return std::nullopt;
    QByteArray bytes = file_.readLine();
    if (bytes.isEmpty() && file_.error() != QFileDevice::NoError)
        throw TextFileError(path_, QStringLiteral("Erro ao ler o arquivo \"%1\": %2")
                                       .arg(path_, file_.errorString()));
    if (bytes.endsWith('\n')) {
        bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
    }
    return decodeText(bytes);
}

QStringList TextFileReader::readAll() {
    QStringList lines;
    while (auto line = readLine()) lines << *line;
    return lines;
}

}  // namespace vkd
