/*
 * Computes an instalment's net value, chooses the supplier text to show, and packs or unpacks the
 * bar line by fixed widths.
 */
#include "ledger/DocumentRow.h"

namespace vkd::ledger {

Money netValue(Money value, Money additions, Money discounts, Money advances) {
    return value + additions - discounts - advances;
}

QString supplierLabel(const QString& D_FOR, const QString& F_NO, const QString& D_DES) {
    if (D_FOR.trimmed() == kDescribedSupplier && !D_DES.trimmed().isEmpty()) return D_DES;
    return F_NO;
}

Money DocumentRow::net() const { return netValue(value, additions, discounts, advances); }

namespace bar_line {

QString join(const std::array<QString, 5>& fields) {
    QString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += QLatin1Char(' ');
        // The last argument cuts a field that is too long, so a long one cannot shift those after
        // it.
        line += fields[i].leftJustified(kWidths[i], QLatin1Char(' '), true);
    }
    return line;
}

std::array<QString, 5> split(const QString& line) {
    const QString padded = line.leftJustified(kLength, QLatin1Char(' '), true);
    std::array<QString, 5> fields;
    int start = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i] = padded.mid(start, kWidths[i]);
        // The extra one skips the joining blank, so the fields start at 0, 12, 25, 38 and 40.
        start += kWidths[i] + 1;
    }
    return fields;
}

}  // namespace bar_line

}  // namespace vkd::ledger
