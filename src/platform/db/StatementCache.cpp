/*
 * Finds the prepared form of a statement in two steps: parsed() looks up or reads the text, then
 * prepared() picks or builds the variant for the kinds of value to be bound. The map owns the
 * parsed texts and the list holds their order of use; each map entry keeps an iterator into the
 * list, so the two must change together.
 */
#include "platform/db/StatementCache.h"

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/PgStatement.h"
#include "platform/db/SqliteStatement.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace vkd::db {

// Defaulted here and not in the header, where PgStatement and SqliteStatement are only declared:
// the unique_ptr members need the complete types to destroy them.
StatementCache::Prepared::Prepared() = default;
StatementCache::Prepared::Prepared(Prepared&&) noexcept = default;
StatementCache::Prepared::~Prepared() = default;

StatementCache::Parsed& StatementCache::parsed(const QString& text) {
    auto it = byText_.find(text);
    if (it != byText_.end()) {
        // splice() relinks the node without copying it, so the iterator stored in the map stays
        // valid.
        if (it->second.second != order_.begin()) order_.splice(order_.begin(), order_, it->second.second);
        return it->second.first;
    }
    // Makes room before inserting, so at most kCapacity texts are held. The map entry goes first
    // because its key is read from the list's last node. References to the dropped Parsed end
    // here.
    if (byText_.size() >= kCapacity) {
        byText_.erase(order_.back());
        order_.pop_back();
    }
    order_.push_front(text);
    Parsed p;
    p.placeholders = findPlaceholders(text);
    return byText_.emplace(text, std::make_pair(std::move(p), order_.begin())).first->second.first;
}

StatementCache::Prepared& StatementCache::prepared(Parsed& parsed, const QString& text,
                                                   const std::vector<SqlType>& types, const Dialect& dialect,
                                                   const QSqlDatabase& db, sqlite3* native,
                                                   const std::shared_ptr<PgSession>& pg) {
    for (Prepared& v : parsed.variants)
        if (v.types == types) return v;

    // Named parameters become positional ones, each written as the dialect
    // wants it (a cast where the server needs the type); libpq numbers them.
    QString statement;
    // End of the last placeholder copied; the text between placeholders passes through unchanged.
    qsizetype pos = 0;
    for (size_t i = 0; i < parsed.placeholders.size(); ++i) {
        const Placeholder& p = parsed.placeholders[i];
        statement += QStringView(text).mid(pos, p.start - pos);
        QString written = dialect.placeholder(types[i]);
        // Only the question mark is replaced, so a cast written around it stays: for the second
        // placeholder "?" becomes "$2".
        if (pg) written.replace(QLatin1Char('?'), QStringLiteral("$%1").arg(i + 1));
        statement += written;
        pos = p.start + p.length;
    }
    statement += QStringView(text).mid(pos);

    Prepared p;
    p.types = types;
    if (native) {
        p.native = std::make_unique<SqliteStatement>(native, statement, text);
    } else if (pg) {
        p.pg = std::make_unique<PgStatement>(pg, statement, text);
    } else {
        p.query = std::make_unique<QSqlQuery>(db);
        // Numbers the driver would otherwise round to a double come back as text, with their
        // digits intact.
        p.query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        p.query->setForwardOnly(true);
        if (!p.query->prepare(statement)) throw DbError(p.query->lastError(), text);
    }
    // Reached only when preparing succeeded, so a refused statement leaves no variant behind.
    // Growing the vector may move the variants: a Prepared reference taken earlier for this text
    // must not be used afterwards.
    parsed.variants.push_back(std::move(p));
    return parsed.variants.back();
}

void StatementCache::clear() {
    byText_.clear();
    order_.clear();
}

}  // namespace vkd::db
