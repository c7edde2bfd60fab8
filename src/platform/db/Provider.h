#pragma once

#include <QString>
#include <optional>

namespace vkd::db {

// The database servers the program talks to. Their names are the ones the
// configuration and the schema-upgrade form show.
enum class Provider { Oracle, SqlServer, Sqlite, PostgreSql };

// "Oracle", "SQL Server", "SQLite", "PostgreSQL".
QString providerName(Provider p);
// The provider of an exact name as above; nullopt for anything else.
std::optional<Provider> providerFromName(const QString& name);

}  // namespace vkd::db
