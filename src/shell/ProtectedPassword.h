#pragma once

#include <QString>
#include <stdexcept>

class QTextStream;

namespace vkd::shell {

// The protected form of the configuration's passwords: "ENC:" followed by
// the base64 of a libsodium secretbox (nonce, then the sealed password),
// under a 32-byte key kept in a file only its user can read. A value without
// the mark is the plain password, so existing files keep working. Neither
// the key nor a plain password is ever printed or logged.
class PasswordError : public std::runtime_error {
public:
    explicit PasswordError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The user's key file (in the user's configuration folder).
QString defaultPasswordKeyFile();

bool isProtectedPassword(const QString& value);

// Seals `plain` under the key of `keyFile`, creating the key file (mode
// 0600) when there is none yet. PasswordError when the key cannot be read or
// written.
QString protectPassword(const QString& plain, const QString& keyFile);

// The plain password of a configuration value: an unmarked value as it
// stands, a protected one opened with the key of `keyFile`. PasswordError
// when the key is missing or the value does not open with it.
QString revealPassword(const QString& value, const QString& keyFile);

// "VKD --protect-password": one password read from `in` (one line), its
// protected form written to `out`. Returns the exit code; errors go to `err`.
int protectPasswordCommand(QTextStream& in, QTextStream& out, QTextStream& err, const QString& keyFile);

}  // namespace vkd::shell
