/*
 * Maps a posting's family and day to the column of the month row that holds it. One generated list
 * of names feeds both the whitelist and the lookup table, each built on first use and kept for the
 * life of the program. The table asks the whitelist and the whitelist asks the list, so the list
 * must not call back into the lookup.
 */
#include "ledger/DayColumn.h"

#include "platform/db/Identifier.h"

#include <array>
#include <stdexcept>

namespace vkd::ledger {

namespace {

const char* prefixOf(ColumnFamily family) {
    switch (family) {
        case ColumnFamily::DEP: return "S_DEP";
        case ColumnFamily::SAQ: return "S_SAQ";
        case ColumnFamily::TRA: return "S_TRA";
    }
    // Reached only by a value cast from outside the enum; the three cases return.
    throw std::invalid_argument("família de coluna desconhecida");
}

const db::IdentifierWhitelist& whitelist() {
    static const db::IdentifierWhitelist list(dayColumns());
    return list;
}

}  // namespace

QString dayColumn(ColumnFamily family, int day) {
    if (day < 1 || day > 31) throw std::invalid_argument("dia fora do mês: " + std::to_string(day));
    // Named once: a day's import asks for a column per movement.
    static const auto names = [] {
        // The enum's order is the first index and the day less one the second: SAQ on day 7 is at
        // [1][6] and reads "S_SAQ07". A new family needs a larger array, a prefix and a place in
        // both loops.
        std::array<std::array<QString, 31>, 3> out;
        for (ColumnFamily f : {ColumnFamily::DEP, ColumnFamily::SAQ, ColumnFamily::TRA})
            for (int d = 1; d <= 31; ++d)
                out[size_t(f)][size_t(d - 1)] = whitelist().require(
                    QStringLiteral("%1%2").arg(QLatin1String(prefixOf(f))).arg(d, 2, 10, QLatin1Char('0')));
        return out;
    }();
    const auto f = size_t(family);
    // Checked before indexing, because std::array's operator[] does not test its bounds.
    if (f >= names.size()) throw std::invalid_argument("família de coluna desconhecida");
    return names[f][size_t(day - 1)];
}

QString dayColumn(ColumnFamily family, const QDate& date) {
    if (!date.isValid()) throw std::invalid_argument("data inválida para a coluna do dia");
    return dayColumn(family, date.day());
}

const QStringList& dayColumns() {
    static const QStringList names = [] {
        QStringList out;
        for (ColumnFamily f : {ColumnFamily::DEP, ColumnFamily::SAQ, ColumnFamily::TRA})
            for (int d = 1; d <= 31; ++d)
                out << QStringLiteral("%1%2").arg(QLatin1String(prefixOf(f))).arg(d, 2, 10, QLatin1Char('0'));
        return out;
    }();
    return names;
}

const QStringList& monthRowColumns() {
    static const QStringList names = QStringList{QStringLiteral("S_EMP"), QStringLiteral("S_BAN"),
                                                 QStringLiteral("S_ANO"), QStringLiteral("S_MES"),
                                                 QStringLiteral("S_STA"), QStringLiteral("S_SAL")} +
                                     dayColumns();
    return names;
}

}  // namespace vkd::ledger
