#pragma once

#include "platform/db/Placeholders.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

class QSqlDatabase;
struct sqlite3;

namespace vkd::db {

class Dialect;
class PgStatement;
class SqliteStatement;
class PgSession;

// The columns of a result: names in upper case and where each is.
struct ResultColumns {
    QStringList names;
    QHash<QString, int> index;
};

// What a connection keeps of each statement text the program ran, so that
// running it again neither reads the text for its parameters nor prepares
// it anew: the named parameters found in it, and per kind of values bound
// (the dialect writes a cast for some kinds) the driver's text, the prepared
// Qt query and the columns of its result. A bounded number of texts, the
// least recently used dropped first.
class StatementCache {
public:
    struct Prepared {
        Prepared();
        Prepared(Prepared&&) noexcept;
        ~Prepared();
        std::vector<SqlType> types;
        std::unique_ptr<QSqlQuery> query;           // through Qt's driver
        std::unique_ptr<SqliteStatement> native;    // or on SQLite's handle
        std::unique_ptr<PgStatement> pg;            // or on libpq's handle
        std::shared_ptr<const ResultColumns> columns;  // after its first SELECT
    };
    struct Parsed {
        std::vector<Placeholder> placeholders;
        std::vector<Prepared> variants;  // most often one
    };

    static constexpr size_t kCapacity = 128;

    // The statement `text`, its parameters found on first use.
    Parsed& parsed(const QString& text);
    // The variant of `parsed` for values of `types` (one per placeholder),
    // prepared on first use: on `native` when given (SQLite beneath Qt's
    // driver), on `pg` when given (libpq beneath it), else on `db`. DbError
    // when the server refuses it.
    static Prepared& prepared(Parsed& parsed, const QString& text, const std::vector<SqlType>& types,
                              const Dialect& dialect, const QSqlDatabase& db, sqlite3* native = nullptr,
                              const std::shared_ptr<PgSession>& pg = nullptr);
    void clear();

private:
    using Order = std::list<QString>;  // most recently used first
    Order order_;
    std::unordered_map<QString, std::pair<Parsed, Order::iterator>> byText_;
};

}  // namespace vkd::db
