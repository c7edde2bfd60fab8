#include "shell/ProtectedPassword.h"

#include "shell/ShellMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <sodium.h>
#include <vector>

namespace vkd::shell {

namespace {

const QString kMark = QStringLiteral("ENC:");

void ensureSodium() {
    if (sodium_init() < 0) throw PasswordError(QStringLiteral("libsodium não pôde ser iniciada."));
}

// Key bytes that are wiped when they go.
class Key {
public:
    Key() : bytes_(crypto_secretbox_KEYBYTES) {}
    ~Key() { sodium_memzero(bytes_.data(), bytes_.size()); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    unsigned char* data() { return bytes_.data(); }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
};

void readKey(const QString& keyFile, Key& key) {
    QFile f(keyFile);
    if (!f.exists()) throw PasswordError(ShellMessages::ChaveNaoEncontrada + keyFile);
    if (!f.open(QIODevice::ReadOnly)) throw PasswordError(ShellMessages::ChaveInvalida + keyFile);
    const qint64 n = f.read(reinterpret_cast<char*>(key.data()), static_cast<qint64>(key.size()));
    if (n != static_cast<qint64>(key.size()) || !f.atEnd()) throw PasswordError(ShellMessages::ChaveInvalida + keyFile);
}

void createKey(const QString& keyFile, Key& key) {
    QDir().mkpath(QFileInfo(keyFile).absolutePath());
    QFile f(keyFile);
    // Created with the owner's permissions only, never readable in between.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw PasswordError(ShellMessages::ChaveNaoGravada + keyFile);
    crypto_secretbox_keygen(key.data());
    const qint64 n = f.write(reinterpret_cast<const char*>(key.data()), static_cast<qint64>(key.size()));
    if (n != static_cast<qint64>(key.size()) || !f.flush()) {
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
    if (QFileInfo::exists(keyFile))
        readKey(keyFile, key);
    else
        createKey(keyFile, key);
    QByteArray message = plain.toUtf8();
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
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
    if (!decoded || sealed.size() < overhead) throw PasswordError(ShellMessages::SenhaProtegidaInvalida);
    Key key;
    readKey(keyFile, key);
    QByteArray plain(sealed.size() - overhead, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(sealed.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(sealed.size()) - crypto_secretbox_NONCEBYTES, in,
                                   key.data()) != 0)
        throw PasswordError(ShellMessages::SenhaProtegidaInvalida);
    const QString result = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return result;
}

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
