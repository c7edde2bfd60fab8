/*
 * Scans a text for control characters and throws at the first one found; the message shows each of
 * them as "?" and gives the code of the first.
 */
#include "platform/db/BoundText.h"

namespace vkd::db {

namespace {

QString message(const QString& text) {
    QString shown;
    int code = -1;
    for (const QChar c : text) {
        if (isRefusedControl(c)) {
            // Set once: ESC followed by NUL reports 27, not 0.
            if (code < 0) code = c.unicode();
            shown += QLatin1Char('?');
        } else {
            shown += c;
        }
    }
    // A text of 61 characters keeps 57 and gains three dots, 60 in all.
    if (shown.size() > 60) shown = shown.left(57) + QStringLiteral("...");
    return QStringLiteral("Atenção !  O texto \"%1\" contém um caractere de controle (código %2), que não pode ser "
                          "gravado. Apague-o e digite o texto novamente.")
        .arg(shown)
        .arg(code);
}

}  // namespace

ControlCharacterRefused::ControlCharacterRefused(const QString& text)
    : std::runtime_error(message(text).toStdString()) {}

bool isRefusedControl(QChar c) {
    const char16_t u = c.unicode();
    if (u == u'\t' || u == u'\n' || u == u'\r') return false;
    // DEL (0x7f) is refused too, while 0x80 to 0x9f pass.
    return u < 0x20 || u == 0x7f;
}

void checkBoundText(const QString& text) {
    for (const QChar c : text)
        if (isRefusedControl(c)) throw ControlCharacterRefused(text);
}

}  // namespace vkd::db
