/*
 * Starts a command-line program, feeds it input and waits under two time limits, reporting each
 * ending as a CupsAnswer instead of throwing. An installed runner takes the place of the real
 * process.
 */
#include "platform/print/CupsClient.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace vkd::print {

namespace {

constexpr int kStartMs = 10000;
// lp returns once the job is spooled and lpstat at once; a long wait means
// CUPS is stuck.
constexpr int kFinishMs = 120000;

// Built on first use, so a runner can be installed even before main starts.
CupsRunner& installed() {
    static CupsRunner runner;
    return runner;
}

CupsAnswer runProgram(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    CupsAnswer answer;
    if (!p.waitForStarted(kStartMs)) {
        answer.started = false;
        return answer;
    }
    if (!input.isEmpty()) p.write(input);
    // Marks the end of input: lp without a file name reads until then and would wait out
    // kFinishMs.
    p.closeWriteChannel();
    if (!p.waitForFinished(kFinishMs)) {
        p.kill();
        p.waitForFinished();
        answer.finished = false;
        return answer;
    }
    // A crashed program has no exit code of its own; -1 makes it fail a test for 0.
    answer.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    answer.out = p.readAllStandardOutput();
    answer.err = p.readAllStandardError();
    return answer;
}

}  // namespace

CupsAnswer runCups(const QString& program, const QStringList& args, const QByteArray& input) {
    if (installed()) return installed()(program, args, input);
    return runProgram(program, args, input);
}

CupsRunner installCupsRunner(CupsRunner runner) {
    CupsRunner previous = std::move(installed());
    installed() = std::move(runner);
    return previous;
}

}  // namespace vkd::print
