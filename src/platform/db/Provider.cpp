/*
 * Turns a provider into its shown name and back, both ways using the spellings in providerName.
 */
#include "platform/db/Provider.h"

namespace vkd::db {

QString providerName(Provider p) {
    switch (p) {
    case Provider::Oracle: return QStringLiteral("Oracle");
    case Provider::SqlServer: return QStringLiteral("SQL Server");
    case Provider::Sqlite: return QStringLiteral("SQLite");
    case Provider::PostgreSql: return QStringLiteral("PostgreSQL");
    }
    return QString();
}

std::optional<Provider> providerFromName(const QString& name) {
    // A provider added to the enum must join this list too, or its name gives nullopt.
    for (Provider p : {Provider::Oracle, Provider::SqlServer, Provider::Sqlite, Provider::PostgreSql})
        if (name == providerName(p)) return p;
    return std::nullopt;
}

}  // namespace vkd::db
