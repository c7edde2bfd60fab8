#pragma once

#include <QSet>
#include <QString>

namespace vkd::db {

class Query;

// The values of an IN condition as one bound list: "(:P0, :P1, ...)", the
// values sorted and each bound on `q` under `prefix` and its position, so a
// statement never holds a typed value. Empty values give "()", which no
// server takes: the caller asks only for a list it has.
QString boundList(Query& q, const QString& prefix, const QSet<QString>& values);

}  // namespace vkd::db
