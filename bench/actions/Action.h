#pragma once

#include "bench/support/BenchDatabase.h"
#include "bench/support/DataGenerator.h"
#include "bench/support/RawSql.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

// One heavy action of the program, measured beside the fewest set-based
// statements that give the same figures (bench/ActionBench.cpp runs them).
namespace vkd::bench {

// A generated database the actions run on, the program on the main
// connection, the baseline on the server's own library.
struct ActionDatabase {
    BenchDatabase& database;
    const GeneratedData& data;
    RawSql& raw;
    QString folder;      // where text reports and files go
    QVariantMap chosen;  // what setUp chose on this database (the busiest bank, ...)
};

// The figures of a run, one line each, compared as sorted lists: the
// program's and the baseline's must be equal.
using Figures = QStringList;

struct Action {
    QString name;
    // Once per database, before anything is counted: the choices a user
    // would make on this data.
    std::function<void(ActionDatabase&)> setUp;
    // Before each run, not timed: what makes runs repeatable (a month
    // opened again, a day's import taken back).
    std::function<void(ActionDatabase&)> before;
    // The action as the form runs it, to its finished result, on the main
    // connection with the log-in state of company 001.
    std::function<Figures(ActionDatabase&)> program;
    // The same figures by the fewest set-based statements, on `raw`.
    std::function<Figures(ActionDatabase&)> baseline;
    // For an action whose figures are what it wrote: read on `raw` after
    // either run, neither timed nor counted (program and baseline then
    // give none of their own).
    std::function<Figures(ActionDatabase&)> written;
};

// Called by a program when its result stands (the pages laid out, the rows
// returned, the file written): reading that result back into figures is
// the bench's check, not the action's work, and stays out of its time.
void resultReady();

// Called by a program run through a form as its button is pressed: the
// action is what the press does. Building and filling the form before it
// is the form's opening, the same whatever the data, timed beside the
// action (`form_ms`) and not in it.
void actionStarts();

// A cell line of figures: the parts joined by "|".
QString line(const QStringList& parts);
QString amount(Money m);

// The actions of each area, in the order they are registered.
std::vector<Action> cashFlowActions();
Action cashFlowDetailedAction();
std::vector<Action> treasuryActions();
std::vector<Action> paymentFileActions();
std::vector<Action> bankStatementActions();
std::vector<Action> documentReportActions();
std::vector<Action> statementActions();
std::vector<Action> trialBalanceActions();
std::vector<Action> dailyAvailabilityActions();
std::vector<Action> cashFlowGridActions();
std::vector<Action> ticketImportActions();

}  // namespace vkd::bench
