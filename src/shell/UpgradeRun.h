#pragma once

#include "shell/UpgradeStatements.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace vkd::db {
class Connection;
class DbError;
}  // namespace vkd::db

namespace vkd::shell::upgrade {

// How one statement ended.
enum class Outcome {
    Done,           // the server ran it ("REALIZADA")
    AlreadyThere,   // the server answered that it is in place already ("OK")
    Failed,         // any other refusal, kept with its message
    NotApplicable,  // a change this server cannot make; not sent
};

struct Counts {
    int done = 0;
    int alreadyThere = 0;
    int failed = 0;
    int notApplicable = 0;
    int of(Outcome o) const;
};

// A statement that failed or was not applicable, for the list under the counters.
struct Occurrence {
    Outcome outcome;
    QString statement;  // as the server was to run it
    QString message;    // the server's, for a failure
};

// Runs an upgrade script statement by statement on one connection, each in a
// transaction of its own (SQL Server: none, as the suite runs it there).
// Nothing stops the run: every statement is counted by its kind and outcome.
// Statements of other kinds (the script's insert) are not run.
class UpgradeRun {
public:
    explicit UpgradeRun(db::Connection& connection);

    // Before each statement runs: its first line.
    std::function<void(const QString& firstLine)> starting;
    // After each statement is counted.
    std::function<void(StatementKind, Outcome)> counted;

    void run(const QStringList& scriptLines);

    const Counts& counts(StatementKind kind) const;
    const std::vector<Occurrence>& occurrences() const { return occurrences_; }

private:
    Outcome execute(const Statement& statement, const QString& sql);
    bool alreadyThere(const Statement& statement, const db::DbError& error);
    // An index whose columns an index on the server already begins with is
    // not made again, whatever that one's name.
    bool indexInPlace(const Statement& statement);
    bool columnExists(const QString& table, const QString& column);

    db::Connection& connection_;
    std::array<Counts, 5> counts_{};
    std::vector<Occurrence> occurrences_;
};

// Whether the server refused because the table, column or index it was to
// create exists already, by the server's code or text.
bool isAlreadyExists(const db::DbError& error);

}  // namespace vkd::shell::upgrade
