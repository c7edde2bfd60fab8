#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace vkd::print {

// How one run of a CUPS command-line program (lp, lpstat, lpoptions) ended.
struct CupsAnswer {
    bool started = true;   // false: the program could not be run
    bool finished = true;  // false: it gave no answer in time and was stopped
    int exitCode = 0;
    QByteArray out;
    QByteArray err;
};

// Runs a CUPS client program with its arguments apart, `input` on its
// standard input, in the C locale so that its answers read the same on every
// desk. The answers are for the program to read, never for the user.
CupsAnswer runCups(const QString& program, const QStringList& args, const QByteArray& input = {});

// Replaces the programs runCups starts (tests answer as CUPS would). Returns
// the runner that was installed; an empty one restores the real programs.
using CupsRunner = std::function<CupsAnswer(const QString& program, const QStringList& args, const QByteArray& input)>;
CupsRunner installCupsRunner(CupsRunner runner);

}  // namespace vkd::print
