/*
 * Checks the whole text against a plain ASCII decimal form before Money::parse sees it, so other
 * notations come back as nullopt.
 */
#include "platform/db/Decimal.h"

namespace vkd::db {

std::optional<Money> parsePlainDecimal(QStringView text) {
    text = text.trimmed();
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // "", "-" and "." pass the loop without a digit.
    if (!digits) return std::nullopt;
    return Money::parse(text);
}

}  // namespace vkd::db
