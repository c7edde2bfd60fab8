#pragma once

#include "bench/support/RawSql.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vkd::db {
class Connection;
}

namespace vkd::bench {

// The plan the server chose for one statement: the statement as it ran
// (SQLite: its values written in) and each step of the plan on a line,
// indented by depth (SQLite: EXPLAIN QUERY PLAN's lines; PostgreSQL: each
// node with its relation and index).
struct StatementPlan {
    QString statement;
    QStringList steps;
};

// Keeps the plan of every statement `connection` runs from construction to
// plans(): on SQLite each statement stepped is traced and explained on
// `raw` afterwards; on PostgreSQL the server explains each statement as it
// runs it (auto_explain, sent back as notices). Statements without a table
// (transaction control, settings) are left out; a statement run twice is
// kept once.
class PlanCapture {
public:
    PlanCapture(db::Connection& connection, RawSql& raw);
    ~PlanCapture();
    PlanCapture(const PlanCapture&) = delete;
    PlanCapture& operator=(const PlanCapture&) = delete;

    // Ends the capture.
    std::vector<StatementPlan> plans();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace vkd::bench
