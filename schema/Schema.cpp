/*
 * Gathers the subsystems' tables into one cached list and creates, drops or fills them from it.
 * Each bulk operation opens a transaction and commits after its last statement. Demo rows need the
 * tables to exist, so createAll comes before insertDemoRows.
 */
#include "schema/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "schema/Registry.h"

#include <QSet>

namespace vkd::schema {

namespace {

std::vector<Table> collectTables() {
    std::vector<Table> all;
    QSet<QString> seen;
    for (const Subsystem& s : subsystems()) {
        for (Table& t : s.tables()) {
            if (seen.contains(t.name)) throw db::DbError(QStringLiteral("Tabela definida duas vezes: %1").arg(t.name));
            // The name is recorded before the move below, which leaves t's strings unspecified.
            seen.insert(t.name);
            all.push_back(std::move(t));
        }
    }
    return all;
}

void run(db::Connection& connection, const QString& sql) {
    db::Query q(connection);
    q.setSql(sql);
    q.execute();
}

}  // namespace

const std::vector<Table>& allTables() {
    // Built on the first call and kept until exit, so pointers from findTable stay valid.
    static const std::vector<Table> tables = collectTables();
    return tables;
}

const Table* findTable(const QString& name) {
    for (const Table& t : allTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

void createAll(db::Connection& connection) {
    db::Transaction tx(connection);
    for (const Table& t : allTables()) {
        run(connection, createTableSql(t, connection.dialect()));
        for (const QString& index : createIndexSql(t)) run(connection, index);
    }
    tx.commit();
}

void dropAll(db::Connection& connection) {
    db::Transaction tx(connection);
    const auto& tables = allTables();
    // Reverse creation order, so a later subsystem's tables go before those it may build on.
    for (auto it = tables.rbegin(); it != tables.rend(); ++it)
        run(connection, connection.dialect().dropTableIfExists(it->name));
    tx.commit();
}

void insertDemoRows(db::Connection& connection) {
    db::Transaction tx(connection);
    // A subsystem without a demoRows function, such as treasury, is skipped.
    for (const Subsystem& s : subsystems())
        if (s.demoRows) s.demoRows(connection);
    tx.commit();
}

}  // namespace vkd::schema
