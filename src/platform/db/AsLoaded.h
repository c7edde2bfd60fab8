#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <utility>
#include <vector>

namespace vkd::db {

class Query;

// "The row still holds what its user was shown": a condition that `column`
// holds `value` as it was read, compared NULL-safe on every server, its
// value bound to `q` under :`param`. A blank text matches NULL, '' and
// blanks (Oracle stores '' as NULL), other texts trimmed; an amount or a
// number NULL as 0, exactly; a date NULL only as NULL.
QString asLoaded(Query& q, const QString& column, const Value& value, const QString& param);

// The same for each (column, value), joined by AND, the parameters named
// `prefix` + column.
using LoadedValues = std::vector<std::pair<QString, Value>>;
QString allAsLoaded(Query& q, const LoadedValues& values, const QString& prefix = QStringLiteral("L_"));

}  // namespace vkd::db
