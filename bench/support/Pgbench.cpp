/*
 * Runs pgbench as a child process on a script held in a temporary file, and reads the figures from
 * its printed report. The connection goes through environment variables, the run's settings
 * through arguments. Any outcome without a usable figure is thrown as an exception, with pgbench's
 * output where there is some.
 */
#include "bench/support/Pgbench.h"

#include "bench/support/BenchDatabase.h"
#include "bench/support/BenchEnv.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <stdexcept>

namespace vkd::bench {

PgbenchResult runPgbench(const BenchDatabase& database, const QString& script, const QStringList& defines,
                         int clients, int seconds) {
    const QString program = pgbenchProgram();
    if (program.isEmpty()) throw std::runtime_error("pgbench not found (set VKD_PGBENCH)");

    // Deleted when this object goes out of scope, so it has to live until pgbench has ended.
    QTemporaryFile file(QStringLiteral("vkd-pgbench-XXXXXX.sql"));
    if (!file.open()) throw std::runtime_error("cannot write the pgbench script");
    file.write(script.toUtf8());
    // pgbench opens the file by name, so the text must have left Qt's buffer first.
    file.flush();

    const auto& s = database.settings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), s.server);
    env.insert(QStringLiteral("PGPORT"), QString::number(s.port));
    env.insert(QStringLiteral("PGUSER"), s.user);
    env.insert(QStringLiteral("PGDATABASE"), s.database);
    if (!s.password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), s.password);
    // The script names its tables without a schema; this makes them resolve to the benchmark's
    // own.
    env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c search_path=") + database.schemaName());
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));

    // Prepared protocol: each client has a statement parsed once and then reuses it.
    QStringList args{QStringLiteral("--no-vacuum"), QStringLiteral("--protocol=prepared"),
                     QStringLiteral("--client=%1").arg(clients), QStringLiteral("--jobs=%1").arg(clients),
                     QStringLiteral("--time=%1").arg(std::max(1, seconds)), QStringLiteral("--file=") + file.fileName()};
    args << defines;

    QProcess p;
    p.setProcessEnvironment(env);
    // Error messages join the report, so the exceptions below can show them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted()) throw std::runtime_error(("cannot start " + program).toStdString());
    // Allows a minute beyond the run itself: 10 seconds wait up to 70000 ms.
    p.waitForFinished(std::max(1, seconds) * 1000 + 60000);
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(("pgbench failed:\n" + out).toStdString());

    PgbenchResult r;
    const auto tps = QRegularExpression(QStringLiteral(R"(tps = ([0-9.]+) \(without initial connection time\))")).match(out);
    const auto done = QRegularExpression(QStringLiteral(R"(number of transactions actually processed: (\d+))")).match(out);
    const auto failed = QRegularExpression(QStringLiteral(R"(number of failed transactions: (\d+))")).match(out);
    if (!tps.hasMatch() || !done.hasMatch()) throw std::runtime_error(("pgbench printed no figure:\n" + out).toStdString());
    // The line on failed transactions is optional; a report without it counts as having none.
    if (failed.hasMatch() && failed.captured(1).toLongLong() > 0)
        throw std::runtime_error(("pgbench had failed transactions:\n" + out).toStdString());
    r.tps = tps.captured(1).toDouble();
    r.transactions = done.captured(1).toLongLong();
    return r;
}

}  // namespace vkd::bench
