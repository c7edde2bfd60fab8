/*
 * Reads files that must be private to the current user and creates folders for them. On Unix the
 * file is opened first, then its kind, owner and mode are checked on the open descriptor before a
 * byte is read. A failed check throws PrivateFileError with the matching fault. The other branch
 * checks link, existence and kind through Qt, and leaves folder creation to mkpath.
 */
#include "platform/core/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vkd {

PrivateFileError::PrivateFileError(Fault fault, const QString& path, const QString& reason)
    : std::runtime_error(reason.toStdString()), fault_(fault), path_(path) {}

#if defined(Q_OS_UNIX)

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

QByteArray readPrivateFile(const QString& path, qsizetype maxBytes) {
    using Fault = PrivateFileError::Fault;
    // Opened without following a link, then checked on what was opened, so
    // nothing can be swapped in between the check and the read.
    const Descriptor d{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY |
                                                                        O_NONBLOCK)};
    if (d.fd < 0) {
        // Copied at once, since building the message may change errno.
        const int error = errno;
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        if (error == ENOENT) throw PrivateFileError(Fault::Missing, path, reason);
        // O_NOFOLLOW makes open fail on a link with ELOOP, or with EMLINK on some systems.
        if (error == ELOOP || error == EMLINK) throw PrivateFileError(Fault::Link, path, reason);
        throw PrivateFileError(Fault::Unreadable, path, reason);
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0)
        throw PrivateFileError(Fault::Unreadable, path, QString::fromLocal8Bit(std::strerror(errno)));
    // O_NONBLOCK lets a pipe open without waiting for a writer, so it reaches this test and is
    // refused.
    if (!S_ISREG(st.st_mode)) throw PrivateFileError(Fault::NotAFile, path, QStringLiteral("not a plain file"));
    if (st.st_uid != ::geteuid()) throw PrivateFileError(Fault::OtherOwner, path, QStringLiteral("other owner"));
    // 077 covers the group and other bits: 0600 passes, 0640 does not.
    if ((st.st_mode & 077) != 0) throw PrivateFileError(Fault::OpenToOthers, path, QStringLiteral("mode"));
    QByteArray bytes(maxBytes + 1, '\0');
    qsizetype total = 0;
    // read may return less than asked, so it repeats until the end of the file or a full buffer.
    while (total < bytes.size()) {
        const ssize_t n = ::read(d.fd, bytes.data() + total, size_t(bytes.size() - total));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw PrivateFileError(Fault::Unreadable, path, QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0) break;
        total += n;
    }
    bytes.truncate(total);
    return bytes;
}

bool makePrivateFolder(const QString& path) {
    QStringList missing;
    for (QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath()); !QFileInfo::exists(folder);) {
        // Prepending puts the outermost folder first, as mkdir needs: with only /a present, /a/b/c
        // yields /a/b, then /a/b/c.
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return false;
    // A plain file already at path leaves nothing to create, so the kind is tested last.
    return QFileInfo(path).isDir();
}

#else

QByteArray readPrivateFile(const QString& path, qsizetype maxBytes) {
    using Fault = PrivateFileError::Fault;
    const QFileInfo info(path);
    if (info.isSymLink()) throw PrivateFileError(Fault::Link, path, QStringLiteral("link"));
    if (!info.exists()) throw PrivateFileError(Fault::Missing, path, QStringLiteral("missing"));
    if (!info.isFile()) throw PrivateFileError(Fault::NotAFile, path, QStringLiteral("not a plain file"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw PrivateFileError(Fault::Unreadable, path, f.errorString());
    return f.read(maxBytes + 1);
}

bool makePrivateFolder(const QString& path) { return QDir().mkpath(path); }

#endif

}  // namespace vkd
