/*
 * Converts a ten-character day text to a date by fixed character positions.
 */
#include "platform/core/DayText.h"

namespace vkd {

QDate dayFromText(QStringView text) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') return QDate();
    int n[8];
    static constexpr int kDigits[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text[kDigits[i]].unicode();
        if (c < u'0' || c > u'9') return QDate();
        n[i] = c - u'0';
    }
    // n holds ddmmyyyy, so 31/12/2024 gives 2024, 12, 31; for 31/02 QDate itself yields an invalid
    // date.
    return QDate(n[4] * 1000 + n[5] * 100 + n[6] * 10 + n[7], n[2] * 10 + n[3], n[0] * 10 + n[1]);
}

}  // namespace vkd
