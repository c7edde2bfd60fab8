/*
 * Hooks into a connection, notes the statements it runs and turns each into an indented plan. On
 * SQLite a trace callback stores the text during the run, and plans() explains it on the second
 * connection afterwards; on PostgreSQL the plan arrives as a JSON notice while the statement runs.
 * Both hooks hold a plain pointer to State, so end() has to detach them before State is destroyed.
 * plans() and the destructor both call it, and only the first call acts.
 */
#include "bench/support/StatementPlans.h"

#include "platform/db/Connection.h"
#include "platform/db/ConnectionLive.h"
#include "platform/db/Query.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace vkd::bench {

namespace {

// What reads or writes a table; transaction control and settings have no plan.
bool readsTables(const QString& sql) {
    static const QRegularExpression start(QStringLiteral(R"(^\s*(SELECT|WITH|INSERT|UPDATE|DELETE)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

void run(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.execute();
}

// One node of PostgreSQL's JSON plan and those under it.
void addNode(const QJsonObject& node, int depth, QStringList& steps) {
    QString step = node.value(QStringLiteral("Node Type")).toString();
    const QString index = node.value(QStringLiteral("Index Name")).toString();
    const QString relation = node.value(QStringLiteral("Relation Name")).toString();
    if (!index.isEmpty()) step += (relation.isEmpty() ? QStringLiteral(" on ") : QStringLiteral(" using ")) + index;
    if (!relation.isEmpty()) step += QStringLiteral(" on ") + relation;
    const QString cond = node.value(QStringLiteral("Index Cond")).toString();
    if (!cond.isEmpty()) step += QStringLiteral(" ") + cond;
    steps << QString(depth * 2, QLatin1Char(' ')) + step;
    // Children come straight after their parent, two spaces deeper, which keeps the tree readable
    // as a flat list.
    for (const QJsonValue& child : node.value(QStringLiteral("Plans")).toArray()) addNode(child.toObject(), depth + 1, steps);
}

}  // namespace

// Shared by the capture and the two static callbacks, which get its address as their argument. It
// lives on the heap, so that address does not change.
struct PlanCapture::State {
    State(db::Connection& c, RawSql& r) : connection(c), raw(r) {}

    db::Connection& connection;
    RawSql& raw;
    bool sqlite = false;
    QStringList order;                 // statements as first run
    QHash<QString, StatementPlan> by;  // keyed by the statement's text
    PQnoticeReceiver previousReceiver = nullptr;
    bool ended = false;

    // The first run of a key wins. The key and the statement can differ: on SQLite the key is the
    // text with its placeholders, so runs that differ only in their values count as one.
    void keep(const QString& key, StatementPlan plan) {
        if (by.contains(key) || !readsTables(plan.statement)) return;
        order << key;
        by.insert(key, std::move(plan));
    }

    static int traced(unsigned kind, void* self, void* statement, void* text) {
        if (kind != SQLITE_TRACE_STMT) return 0;
        auto* s = static_cast<State*>(self);
        const QString key = QString::fromUtf8(static_cast<const char*>(text));
        // Checked here as well as in keep(), to spare a repeated statement the cost of writing its
        // values in.
        if (s->by.contains(key)) return 0;
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        // The expansion is null when memory or the length limit runs out, and the text with
        // placeholders is then kept. The steps stay empty until plans() fills them.
        s->keep(key, {QString::fromUtf8(expanded ? expanded : static_cast<const char*>(text)), {}});
        sqlite3_free(expanded);
        return 0;
    }

    static void noticed(void* self, const PGresult* result) {
        auto* s = static_cast<State*>(self);
        const QString message = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        // auto_explain's message starts with "duration:" and a time, and the JSON runs from the
        // first brace to the end. Other notices are dropped during the capture.
        const qsizetype json = message.indexOf(QLatin1Char('{'));
        if (!message.startsWith(QLatin1String("duration:")) || json < 0) return;
        const QJsonObject explained = QJsonDocument::fromJson(message.mid(json).toUtf8()).object();
        // Collapsing white space lets the same SQL laid out differently share one key.
        StatementPlan plan{explained.value(QStringLiteral("Query Text")).toString().simplified(), {}};
        addNode(explained.value(QStringLiteral("Plan")).toObject(), 0, plan.steps);
        s->keep(plan.statement, plan);
    }

    void end() {
        if (ended) return;
        // Set before the work, so if a statement below throws, the destructor does not try it
        // again.
        ended = true;
        db::Connection::Live& live = connection.live();
        if (sqlite) {
            // An empty event mask with no callback turns tracing off.
            sqlite3_trace_v2(live.sqlite, 0, nullptr, nullptr);
            return;
        }
        // A duration of -1 stops the plans. The old receiver goes back last, so notices sent up to
        // then still reach a live State.
        run(connection, QStringLiteral("SET auto_explain.log_min_duration = -1"));
        run(connection, QStringLiteral("SET client_min_messages = warning"));
        PQsetNoticeReceiver(live.pg->conn, previousReceiver, nullptr);
    }
};

PlanCapture::PlanCapture(db::Connection& connection, RawSql& raw)
    : state_(std::make_unique<State>(connection, raw)) {
    db::Connection::Live& live = connection.live();
    state_->sqlite = live.sqlite != nullptr;
    if (state_->sqlite) {
        sqlite3_trace_v2(live.sqlite, SQLITE_TRACE_STMT, &State::traced, state_.get());
        return;
    }
    if (!live.pg) throw std::runtime_error("plans are kept on SQLite and PostgreSQL only");
    run(connection, QStringLiteral("LOAD 'auto_explain'"));
    run(connection, QStringLiteral("SET auto_explain.log_format = json"));
    // Plans are written at this level, and client_min_messages has to let the same level through
    // or they never reach the client.
    run(connection, QStringLiteral("SET auto_explain.log_level = notice"));
    run(connection, QStringLiteral("SET client_min_messages = notice"));
    // libpq's own receiver (Qt's driver sets a notice processor, which
    // that receiver calls) takes no argument, so none is kept to give back.
    state_->previousReceiver = PQsetNoticeReceiver(live.pg->conn, &State::noticed, state_.get());
    // A duration of 0 explains every statement, however fast. It is switched on last, when the
    // receiver is already in place.
    run(connection, QStringLiteral("SET auto_explain.log_min_duration = 0"));
}

PlanCapture::~PlanCapture() {
    // Ending the capture runs SQL that may throw, and an exception must not leave a destructor.
    try {
        state_->end();
    } catch (...) {
    }
}

std::vector<StatementPlan> PlanCapture::plans() {
    state_->end();
    std::vector<StatementPlan> out;
    for (const QString& key : state_->order) {
        StatementPlan plan = state_->by.value(key);
        if (state_->sqlite) {
            // The values are already written into the statement, so it is run without any to bind.
            const RawRows rows = state_->raw.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + plan.statement);
            // id, parent, notused, detail: the depth from the parents.
            QHash<QString, int> depth;
            // A parent's row comes before its children's. With ids 2 and 5, where 5 has parent 2
            // and 2 has parent 0, the unknown parent 0 counts as -1: row 2 gets depth 0 and row 5
            // depth 1, two spaces in.
            for (const QStringList& r : rows) {
                const int d = depth.value(r.value(1), -1) + 1;
                depth.insert(r.value(0), d);
                plan.steps << QString(d * 2, QLatin1Char(' ')) + r.value(3);
            }
        }
        // Drops statements without a step, such as a plain INSERT of VALUES on SQLite.
        if (!plan.steps.isEmpty()) out.push_back(std::move(plan));
    }
    return out;
}

}  // namespace vkd::bench
