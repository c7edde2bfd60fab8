/*
 * Builds and runs a single-row INSERT from name/value pairs, with each value sent as a bound
 * parameter.
 */
#include "schema/DemoRows.h"

#include "platform/db/Identifier.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace vkd::schema {

void insertRow(db::Connection& connection, const QString& table, const Row& values) {
    QStringList names;
    QStringList placeholders;
    for (const auto& [name, value] : values) {
        names << db::requirePlainIdentifier(name);
        // The placeholder is the column name after a colon, so A_CO gives :A_CO, and the bind loop
        // below must pass the same name.
        placeholders << QLatin1Char(':') + name;
    }
    db::Query q(connection);
    q.add(QStringLiteral("INSERT INTO %1 (%2)").arg(db::requirePlainIdentifier(table), names.join(QStringLiteral(", "))));
    q.add(QStringLiteral("VALUES (%1)").arg(placeholders.join(QStringLiteral(", "))));
    for (const auto& [name, value] : values) q.bind(name, value);
    q.execute();
}

}  // namespace vkd::schema
