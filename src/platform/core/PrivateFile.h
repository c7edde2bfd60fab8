#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace vkd {

// Files that must belong to the user who runs the program and to nobody
// else, such as the key of protected passwords: like a private key of ssh,
// one that another user could read, replace or point elsewhere is refused.

class PrivateFileError : public std::runtime_error {
public:
    enum class Fault {
        Missing,       // no file by that name
        Link,          // the name is a symbolic link
        NotAFile,      // a folder, a device, ...
        OtherOwner,    // it belongs to another user
        OpenToOthers,  // group or other users have some permission on it
        Unreadable,    // it could not be read
    };
    PrivateFileError(Fault fault, const QString& path, const QString& reason);
    Fault fault() const { return fault_; }
    const QString& path() const { return path_; }

private:
    Fault fault_;
    QString path_;
};

// The bytes of `path` (at most maxBytes + 1, so that a longer file shows)
// when it is a plain file, not reached through a link in its own name,
// owned by this user, with no permission for group or others.
QByteArray readPrivateFile(const QString& path, qsizetype maxBytes);

// Creates the folder `path` with every missing folder above it, each for
// its owner only (mode 0700); folders that exist stay as they are. False
// when it cannot.
bool makePrivateFolder(const QString& path);

}  // namespace vkd
