/*
 * Executes the upgrade script on one connection and keeps the tally. run splits the lines, has
 * statementFor translate each statement, and skips an index the server already covers; the others
 * go to execute, which turns the server's reply into an Outcome. A refusal is examined further,
 * since on a database upgraded before, many objects exist already and that is no failure. The two
 * callbacks let a form follow the progress, and counts and occurrences hold the result until the
 * next run.
 */
#include "shell/UpgradeRun.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/UpgradeIndexes.h"
#include "shell/UpgradeRewrite.h"

#include <optional>

namespace vkd::shell::upgrade {

int Counts::of(Outcome o) const {
    switch (o) {
    case Outcome::Done: return done;
    case Outcome::AlreadyThere: return alreadyThere;
    case Outcome::Failed: return failed;
    case Outcome::NotApplicable: return notApplicable;
    }
    return 0;
}

bool isAlreadyExists(const db::DbError& error) {
    // PostgreSQL: duplicate table, column, object; Oracle: name in use,
    // column exists, duplicate column, columns indexed already; SQL
    // Server: object exists, column given twice, index exists.
    static const QStringList codes{
        QStringLiteral("42P07"),     QStringLiteral("42701"),     QStringLiteral("42710"),
        QStringLiteral("ORA-00955"), QStringLiteral("ORA-01430"), QStringLiteral("ORA-00957"),
        QStringLiteral("ORA-01408"), QStringLiteral("2714"),      QStringLiteral("2705"),
        QStringLiteral("1913")};
    // Codes are compared whole, so "2714" does not match inside a longer number.
    if (codes.contains(error.code().trimmed())) return true;
    static const QStringList texts{QStringLiteral("already exists"),
                                   QStringLiteral("duplicate column name"),
                                   QStringLiteral("There is already an object named"),
                                   QStringLiteral("Column names in each table must be unique"),
                                   QStringLiteral("ORA-00955"),
                                   QStringLiteral("ORA-01430"),
                                   QStringLiteral("ORA-00957"),
                                   QStringLiteral("ORA-01408")};
    // Some refusals are known by their wording alone: SQLite, for one, reports "duplicate column
    // name" under a general error code.
    for (const QString& t : texts)
        if (error.serverText().contains(t, Qt::CaseInsensitive)) return true;
    return false;
}

UpgradeRun::UpgradeRun(db::Connection& connection) : connection_(connection) {}

// The kind is used directly as an index without a check, so the array needs a slot for every
// StatementKind; a new kind means enlarging it.
const Counts& UpgradeRun::counts(StatementKind kind) const { return counts_[static_cast<size_t>(kind)]; }

void UpgradeRun::run(const QStringList& scriptLines) {
    // Starting from zero lets the same object run twice without adding the results together.
    counts_ = {};
    occurrences_.clear();
    const db::Dialect& dialect = connection_.dialect();
    for (const Statement& s : splitScript(scriptLines)) {
        if (s.kind == StatementKind::Other) continue;
        // Both callbacks are optional; calling an empty std::function would throw. This one also
        // fires for statements that turn out not to be applicable.
        if (starting) starting(s.firstLine());
        const std::optional<QString> sql = statementFor(s, dialect);
        Outcome outcome = Outcome::NotApplicable;
        if (sql) {
            // The index check comes before sending because the server compares names and would
            // accept a second index on the same columns under another name.
            outcome = indexInPlace(s) ? Outcome::AlreadyThere : execute(s, *sql);
        } else {
            // There is no translated SQL to show in this case, so the script's own text is
            // recorded.
            occurrences_.push_back({outcome, s.text(), QString()});
        }
        Counts& c = counts_[static_cast<size_t>(s.kind)];
        switch (outcome) {
        case Outcome::Done: ++c.done; break;
        case Outcome::AlreadyThere: ++c.alreadyThere; break;
        case Outcome::Failed: ++c.failed; break;
        case Outcome::NotApplicable: ++c.notApplicable; break;
        }
        // Called after the counter has gone up, so a receiver that reads counts() already sees
        // this statement.
        if (counted) counted(s.kind, outcome);
    }
}

Outcome UpgradeRun::execute(const Statement& statement, const QString& sql) {
    try {
        // The transaction lives inside the try block and ends before the handler runs. That
        // matters because alreadyThere may query the same connection, and PostgreSQL refuses
        // queries within a failed transaction.
        std::optional<db::Transaction> tx;
        if (connection_.provider() != db::Provider::SqlServer) tx.emplace(connection_);
        db::Query q(connection_);
        q.setSql(sql);
        q.execute();
        if (tx) tx->commit();
        return Outcome::Done;
    } catch (const db::DbError& e) {
        // The failed statement's transaction is rolled back by now.
        if (alreadyThere(statement, e)) return Outcome::AlreadyThere;
        // Records the translated SQL, not the script's text, and puts it on one line for the list.
        occurrences_.push_back(
            {Outcome::Failed, QString(sql).replace(QLatin1Char('\n'), QLatin1Char(' ')), e.message()});
        return Outcome::Failed;
    }
}

bool UpgradeRun::alreadyThere(const Statement& statement, const db::DbError& error) {
    if (isAlreadyExists(error)) return true;
    // A rename that ran before finds its old name gone and its new one there.
    const Change change = readChange(statement);
    // Both halves are needed. With U_SI3 gone and U_SI03 present the rename was done earlier; if
    // neither column is there, or both are, the refusal counts as a failure.
    return change.action == Change::Action::RenameColumn && !columnExists(change.table, change.renamedFrom) &&
           columnExists(change.table, change.renamedTo);
}

bool UpgradeRun::indexInPlace(const Statement& statement) {
    if (statement.kind != StatementKind::CreateIndex) return false;
    const Change change = readChange(statement);
    // The action has to be tested first: an index statement that could not be parsed has no
    // columns, and servedBy would answer yes as soon as the table had some index.
    return change.action == Change::Action::CreateIndex &&
           servedBy(tableIndexes(connection_, change.table), change.indexColumns);
}

bool UpgradeRun::columnExists(const QString& table, const QString& column) {
    try {
        db::Query q(connection_);
        // The condition is never true, so no row is read; the server still has to resolve both
        // names, and that is the test. The names become part of the SQL text, hence the identifier
        // check.
        q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                     .arg(db::requirePlainIdentifier(column), db::requirePlainIdentifier(table)));
        q.open();
        return true;
    } catch (const db::DbError&) {
        // Every database error reads as "not there", a missing table included.
        return false;
    }
}

}  // namespace vkd::shell::upgrade
