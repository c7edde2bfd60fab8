/*
 * Seals configuration passwords with a libsodium secretbox and opens them again. protectPassword
 * and revealPassword both get the key through readKey, but only the first creates a key file when
 * none exists. Problems with the key or a sealed value surface as PasswordError, which
 * protectPasswordCommand turns into a message and an exit code.
 */
#include "shell/ProtectedPassword.h"

#include "platform/core/PrivateFile.h"
#include "shell/ShellMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <cstring>
#include <sodium.h>
#include <vector>

namespace vkd::shell {

namespace {

const QString kMark = QStringLiteral("ENC:");

// sodium_init may be called repeatedly: it returns 1 when the library is already initialised, and
// only a negative result is a failure.
void ensureSodium() {
    if (sodium_init() < 0) throw PasswordError(QStringLiteral("libsodium não pôde ser iniciada."));
}

// Key bytes that are wiped when they go.
class Key {
public:
    // The buffer gets its full size here and never grows, so no old copy of the key is left behind
    // by a reallocation.
    Key() : bytes_(crypto_secretbox_KEYBYTES) {}
    ~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    unsigned char* data() { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
};

// What a key file that cannot be used says, by what is wrong with it.
QString keyRefusal(const vkd::PrivateFileError& e) {
    using Fault = vkd::PrivateFileError::Fault;
    switch (e.fault()) {
    case Fault::Missing: return ShellMessages::ChaveNaoEncontrada + e.path();
    case Fault::Link: return ShellMessages::ChaveLink + e.path();
    case Fault::OtherOwner: return ShellMessages::ChaveDeOutroUsuario + e.path();
    case Fault::OpenToOthers: return ShellMessages::ChaveAbertaAOutros + e.path();
    case Fault::NotAFile:
    case Fault::Unreadable: break;
    }
    return ShellMessages::ChaveInvalida + e.path();
}

// False when there is no key file yet; a key file that another user could
// read, replace or point elsewhere is refused, as ssh refuses such a key.
bool readKey(const QString& keyFile, Key& key) {
    QByteArray bytes;
    try {
        bytes = vkd::readPrivateFile(keyFile, qsizetype(key.size()));
    } catch (const vkd::PrivateFileError& e) {
        if (e.fault() == vkd::PrivateFileError::Fault::Missing) return false;
        throw PasswordError(keyRefusal(e));
    }
    // A key of the wrong length is not copied, and the temporary bytes are wiped before the throw,
    // so they are cleared on both paths.
    const bool fits = bytes.size() == qsizetype(key.size());
    if (fits) std::memcpy(key.data(), bytes.constData(), key.size());
    sodium_memzero(bytes.data(), size_t(bytes.size()));
    if (!fits) throw PasswordError(ShellMessages::ChaveInvalida + keyFile);
    return true;
}

// NewOnly makes the open fail if the file already exists, so an existing key is never overwritten;
// losing it would make every password sealed under it unreadable.
void createKey(const QString& keyFile, Key& key) {
    if (!vkd::makePrivateFolder(QFileInfo(keyFile).absolutePath()))
        throw PasswordError(ShellMessages::ChaveNaoGravada + keyFile);
    QFile f(keyFile);
    // Created with the owner's permissions only, never readable in between.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw PasswordError(ShellMessages::ChaveNaoGravada + keyFile);
    crypto_secretbox_keygen(key.data());
    const qint64 n = f.write(reinterpret_cast<const char*>(key.data()), static_cast<qint64>(key.size()));
    if (n != static_cast<qint64>(key.size()) || !f.flush()) {
        // A partly written key is removed, because the next readKey would refuse it for its length
        // instead of letting a new one be created.
        f.close();
        f.remove();
        throw PasswordError(ShellMessages::ChaveNaoGravada + keyFile);
    }
}

}  // namespace

QString defaultPasswordKeyFile() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Quovantila/senhas.key"));
}

bool isProtectedPassword(const QString& value) { return value.startsWith(kMark); }

QString protectPassword(const QString& plain, const QString& keyFile) {
    ensureSodium();
    Key key;
    if (!readKey(keyFile, key)) createKey(keyFile, key);
    QByteArray message = plain.toUtf8();
    // Room for a 24-byte nonce, a 16-byte authentication tag and the text. An 8-byte password
    // makes 48 bytes, which is 64 characters of base64 and 68 with the mark.
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh nonce for each call, as a secretbox needs under a reused key; sealing the same
    // password twice gives different texts.
    randombytes_buf(out, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), out, key.data());
    sodium_memzero(message.data(), static_cast<size_t>(message.size()));
    return kMark + QString::fromLatin1(sealed.toBase64());
}

QString revealPassword(const QString& value, const QString& keyFile) {
    if (!isProtectedPassword(value)) return value;
    ensureSodium();
    const auto decoded = QByteArray::fromBase64Encoding(value.mid(kMark.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& sealed = decoded.decoded;
    const auto overhead = static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // Checked before the subtraction below, which would otherwise give a negative size. Exactly 40
    // bytes is allowed and stands for an empty password.
    if (!decoded || sealed.size() < overhead) throw PasswordError(ShellMessages::SenhaProtegidaInvalida);
    Key key;
    // No key is created here: a new one could not open a value sealed under another.
    if (!readKey(keyFile, key)) throw PasswordError(ShellMessages::ChaveNaoEncontrada + keyFile);
    QByteArray plain(sealed.size() - overhead, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    // The tag is verified while opening, so a wrong key or an altered value gives an error and not
    // garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(sealed.size()) - crypto_secretbox_NONCEBYTES, in,
                                   key.data()) != 0)
        throw PasswordError(ShellMessages::SenhaProtegidaInvalida);
    const QString result = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return result;
}

// Returns 0 on success, 1 on a PasswordError and 2 when the line is empty. Spaces are not trimmed,
// so they count as part of the password.
int protectPasswordCommand(QTextStream& in, QTextStream& out, QTextStream& err, const QString& keyFile) {
    QString plain = in.readLine();
    if (plain.endsWith(QLatin1Char('\r'))) plain.chop(1);
    if (plain.isEmpty()) {
        err << ShellMessages::SenhaNaoInformada << Qt::endl;
        return 2;
    }
    try {
        out << protectPassword(plain, keyFile) << Qt::endl;
    } catch (const PasswordError& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 1;
    }
    return 0;
}

}  // namespace vkd::shell
