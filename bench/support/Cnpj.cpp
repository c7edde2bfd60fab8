#include "bench/support/Cnpj.h"

#include "bench/support/Rng.h"

namespace vkd::bench {

namespace {

int checkDigit(const int* digits, int count) {
    // Weights 2..9 from the right, repeating.
    int sum = 0;
    for (int i = 0, w = 2; i < count; ++i, w = w == 9 ? 2 : w + 1) sum += digits[count - 1 - i] * w;
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString makeCnpj(Rng& rng) {
    int d[14];
    for (int i = 0; i < 8; ++i) d[i] = int(rng.range(0, 9));
    // Branch 0001, the head office, as most suppliers give it.
    d[8] = 0, d[9] = 0, d[10] = 0, d[11] = 1;
    d[12] = checkDigit(d, 12);
    d[13] = checkDigit(d, 13);
    QString s;
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5) s += QLatin1Char('.');
        if (i == 8) s += QLatin1Char('/');
        if (i == 12) s += QLatin1Char('-');
        s += QChar(u'0' + d[i]);
    }
    return s;
}

}  // namespace vkd::bench
