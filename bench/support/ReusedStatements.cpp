/*
 * Splits the work of a query in two: prepare() only records the text and its parameter names, and
 * run() has the driver prepare it on the first call, then just binds and executes. The index
 * handed out is a position in prepared_, which only grows, so it stays valid for the object's
 * life.
 */
#include "bench/support/ReusedStatements.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Placeholders.h"

#include <QSqlError>
#include <QSqlRecord>
#include <stdexcept>

namespace vkd::bench {

ReusedStatements::ReusedStatements(db::Connection& connection) : connection_(connection) {}

ReusedStatements::~ReusedStatements() = default;

int ReusedStatements::prepare(const QString& sql) {
    Prepared p;
    p.sql = sql;
    for (const db::Placeholder& ph : db::findPlaceholders(sql)) p.names << ph.name;
    prepared_.push_back(std::move(p));
    return int(prepared_.size()) - 1;
}

void ReusedStatements::run(int statement, const QMap<QString, db::Value>& values) {
    Prepared& p = prepared_[statement];
    const db::Dialect& dialect = connection_.dialect();
    // Collected before the driver is involved, so a missing name throws with nothing prepared or
    // executed.
    std::vector<db::Value> bound;
    for (const QString& name : p.names) {
        const auto it = values.constFind(name);
        if (it == values.constEnd()) throw std::runtime_error("no value for :" + name.toStdString());
        bound.push_back(*it);
    }
    // The kinds of the first run's values are fixed into the text here, so later runs of this
    // statement have to pass the same kinds.
    if (!p.query) {
        // The placeholders depend on the kinds, which come with the values.
        QString text;
        qsizetype pos = 0;
        int i = 0;
        for (const db::Placeholder& ph : db::findPlaceholders(p.sql)) {
            text += p.sql.mid(pos, ph.start - pos) + dialect.placeholder(bound[i++].type());
            pos = ph.start + ph.length;
        }
        text += p.sql.mid(pos);
        p.query = std::make_unique<QSqlQuery>(connection_.database());
        p.query->setForwardOnly(true);
        // Keeps exact numerics from being rounded through a double.
        p.query->setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!p.query->prepare(text)) throw db::DbError(p.query->lastError(), text);
    }
    QSqlQuery& q = *p.query;
    connection_.database();  // the transaction's BEGIN, which the layer holds back, goes first
    for (int i = 0; i < int(bound.size()); ++i) q.bindValue(i, dialect.toDriver(bound[i]));
    if (!q.exec()) throw db::DbError(q.lastError(), p.sql);
    if (q.isSelect()) {
        // The values are dropped, but fetching each one makes the run include the cost of reading
        // the result.
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i) (void)q.value(i);
    }
}

}  // namespace vkd::bench
