#include "masterdata/InUse.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"

namespace vkd::masterdata {

namespace {

// Codes sit in CHAR columns on some tables and VARCHAR on others, padded or
// not depending on who wrote them: compared trimmed.
bool hasRow(const Use& use) {
    db::Query q;
    QStringList terms;
    for (const auto& [column, value] : use.key) {
        terms << QStringLiteral("%1 = :K_%2")
                     .arg(q.connection().dialect().trim(db::requirePlainIdentifier(column)), column);
        q.bind(QStringLiteral("K_") + column, value);
    }
    // The first row found answers: a long book is not counted through.
    q.add(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2) THEN 1 ELSE 0 END AS N%3")
              .arg(db::requirePlainIdentifier(use.table), terms.join(QStringLiteral(" AND ")),
                   q.connection().dialect().fromDual()));
    q.open();
    return q.fieldByName(QStringLiteral("N")).asInt() > 0;
}

}  // namespace

QStringList usesFound(const std::vector<Use>& uses) {
    QStringList found;
    for (const Use& use : uses)
        if (!found.contains(use.what) && hasRow(use)) found << use.what;
    return found;
}

}  // namespace vkd::masterdata
