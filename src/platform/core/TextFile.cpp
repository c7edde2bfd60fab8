#include "platform/core/TextFile.h"

namespace vkd {

QByteArray encodeText(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c <= 0xFF) {
            out += char(c);
            continue;
        }
        // A character beyond the basic plane is two code units but one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out += '?';
    }
    return out;
}

QByteArray encodeTextLine(QStringView line) { return encodeText(line) + "\r\n"; }

QString decodeText(QByteArrayView bytes) { return QString::fromLatin1(bytes); }

TextFileError::TextFileError(const QString& path, const QString& message)
    : std::runtime_error(message.toStdString()), path_(path) {}

TextFileWriter::TextFileWriter(const QString& path, Mode mode) : path_(path), file_(path) {
    const auto how = mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate;
    if (!file_.open(QIODevice::WriteOnly | how))
        throw TextFileError(path_, QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                       .arg(path_, file_.errorString()));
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
