#include "platform/db/StatementCache.h"

#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace vkd::db {

StatementCache::Parsed& StatementCache::parsed(const QString& text) {
    auto it = byText_.find(text);
    if (it != byText_.end()) {
        if (it->second.second != order_.begin()) order_.splice(order_.begin(), order_, it->second.second);
        return it->second.first;
    }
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
                                                   const QSqlDatabase& db) {
    for (Prepared& v : parsed.variants)
        if (v.types == types) return v;

    // Named parameters become positional ones, each written as the dialect
    // wants it (a cast where the server needs the type).
    QString statement;
    qsizetype pos = 0;
    for (size_t i = 0; i < parsed.placeholders.size(); ++i) {
        const Placeholder& p = parsed.placeholders[i];
        statement += QStringView(text).mid(pos, p.start - pos);
        statement += dialect.placeholder(types[i]);
        pos = p.start + p.length;
    }
    statement += QStringView(text).mid(pos);

    auto q = std::make_unique<QSqlQuery>(db);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    q->setForwardOnly(true);
    if (!q->prepare(statement)) throw DbError(q->lastError(), text);
    parsed.variants.push_back({types, std::move(q), nullptr});
    return parsed.variants.back();
}

void StatementCache::clear() {
    byText_.clear();
    order_.clear();
}

}  // namespace vkd::db
