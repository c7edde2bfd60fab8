/*
 * Turns values a user was shown into SQL conditions, binding them on the query while the text is
 * built. The value's type picks the form of the comparison, and a list becomes single conditions
 * joined by AND.
 */
#include "platform/db/AsLoaded.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace vkd::db {

QString asLoaded(Query& q, const QString& column, const Value& value, const QString& param) {
    const Dialect& d = q.connection().dialect();
    switch (value.type()) {
    case SqlType::Text:
        // Read back without trailing blanks: any stored blanks match.
        if (value.isNull() || value.text().trimmed().isEmpty()) return d.isBlank(column);
        q.bind(param, value.text().trimmed());
        return d.trim(column) + QStringLiteral(" = :") + param;
    case SqlType::Date:
        // Nothing is bound here or for a blank text, so :`param` is then absent from the
        // condition.
        if (value.isNull()) return column + QStringLiteral(" IS NULL");
        q.bind(param, value);
        return column + QStringLiteral(" = :") + param;
    case SqlType::Blob:
        q.bind(param, value);
        return column + QStringLiteral(" = :") + param;
    default:
        // A NULL amount or number reads as 0.
        if (!value.isNull())
            q.bind(param, value);
        else if (value.type() == SqlType::Money)
            q.bind(param, Money());
        else
            q.bind(param, 0);
        // For a NULL amount the bound 0 matches a stored NULL and a stored 0 alike.
        return QStringLiteral("COALESCE(%1, 0) = :%2").arg(column, param);
    }
}

QString allAsLoaded(Query& q, const LoadedValues& values, const QString& prefix) {
    QStringList conditions;
    for (const auto& [column, value] : values) conditions << asLoaded(q, column, value, prefix + column);
    // No values give an empty string, not a condition that holds.
    return conditions.join(QStringLiteral(" AND "));
}

}  // namespace vkd::db
