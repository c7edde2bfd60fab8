#include "platform/core/InputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkd {

namespace {

InputFileOpened fromErrno(int error) {
    return error == ENOENT || error == ENOTDIR ? InputFileOpened::Missing : InputFileOpened::Unreadable;
}

}  // namespace

InputFileOpened openInputFile(QFile& file, const QString& path) {
    if (path.isEmpty()) return InputFileOpened::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) return fromErrno(errno);
    if (!S_ISREG(named.st_mode)) return InputFileOpened::NotAFile;
    // Without waiting: a pipe put there since the check opens at once and is
    // refused below.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return fromErrno(errno);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return InputFileOpened::NotAFile;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return InputFileOpened::Unreadable;
    }
    return InputFileOpened::Opened;
}

std::optional<QByteArray> readLineStart(QIODevice& in, qsizetype keep) {
    if (in.atEnd()) return std::nullopt;
    // One byte more than is kept tells a line that ends within it (its LF,
    // or the CR of its CR LF) from one that goes on.
    QByteArray line(keep + 2, Qt::Uninitialized);
    const qint64 got = in.readLine(line.data(), line.size());
    if (got < 0) return std::nullopt;
    line.truncate(got);
    const bool ended = line.endsWith('\n') || in.atEnd();
    if (!ended) {
        char rest[4096];
        qint64 n = 0;
        do n = in.readLine(rest, sizeof rest);
        while (n > 0 && rest[n - 1] != '\n');
    }
    if (ended) {
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    } else if (line.size() > keep && line.endsWith('\r')) {
        line.chop(1);
    }
    line.truncate(keep);
    return line;
}

}  // namespace vkd
