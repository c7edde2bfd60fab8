/*
 * Turns what was typed in a money or date cell into the text the cell keeps. Blank input gives the
 * empty text, readable input is rewritten in one fixed form, and the rest gives nullopt.
 */
#include "platform/grid/CellText.h"

#include "platform/core/Money.h"
#include "platform/db/MoneyLimit.h"

#include <QDate>

namespace vkd::grid {

namespace {

bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

}  // namespace

std::optional<QString> moneyCellText(const QString& typed) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) return QString();
    const std::optional<Money> value = Money::parse(t);
    if (!value || !db::withinMoneyLimit(*value)) return std::nullopt;
    return value->format(u"#0.00");
}

std::optional<QString> dateCellText(const QString& typed) {
    const QStringList parts = typed.split(u'/');
    if (parts.size() != 3) return typed.trimmed().isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    const QString day = parts[0].trimmed();
    const QString month = parts[1].trimmed();
    const QString year = parts[2].trimmed();
    // A mask left untouched still holds its two slashes, so it arrives here as three blank parts.
    if (day.isEmpty() && month.isEmpty() && year.isEmpty()) return QString();
    // toInt would take a sign: "+202" has four characters and would pass for the year 202.
    if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return std::nullopt;
    if (day.size() > 2 || month.size() > 2 || year.size() != 4) return std::nullopt;
    const QDate date(year.toInt(), month.toInt(), day.toInt());
    // "31/02/2024" passes the checks above and stops here.
    if (!date.isValid()) return std::nullopt;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace vkd::grid
