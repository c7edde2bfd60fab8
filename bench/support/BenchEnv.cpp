/*
 * Turns the --smoke flag and the VKD_* environment variables into the settings of a run. The flag
 * is one variable of the process, so setSmoke() has to come before the functions that depend on
 * it. Counts and durations that are missing, unreadable or not positive give way to a default
 * without a message. The environment is read anew at each call; nothing is kept.
 */
#include "bench/support/BenchEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace vkd::bench {

namespace {

bool smokeMode = false;

QString env(const char* name) { return qEnvironmentVariable(name).trimmed(); }

}  // namespace

bool smoke() { return smokeMode; }
void setSmoke(bool on) { smokeMode = on; }

double measureSeconds() {
    if (smokeMode) return 0.3;
    const double fromEnv = env("VKD_BENCH_SECONDS").toDouble();
    return fromEnv > 0 ? fromEnv : 5.0;
}

int repetitions() {
    if (smokeMode) return 1;
    const int fromEnv = env("VKD_BENCH_REPETITIONS").toInt();
    return fromEnv > 0 ? fromEnv : 3;
}

namespace {

// A positive whole number from the environment, or `otherwise`.
int count(const char* name, int otherwise) {
    bool ok = false;
    const int n = env(name).remove(QLatin1Char('_')).toInt(&ok);
    return ok && n > 0 ? n : otherwise;
}

}  // namespace

std::vector<int> supplierCounts() {
    std::vector<int> out;
    // "10_000, 1000,x,1000" comes out as 1000 and 10000: the underscore is dropped, x is skipped,
    // and the repeated 1000 goes once sorting has put equal numbers side by side.
    for (const QString& part : env("VKD_BENCH_SUPPLIERS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().remove(QLatin1Char('_')).toInt(&ok);
        if (ok && n > 0) out.push_back(n);
    }
    if (out.empty()) out = smokeMode ? std::vector<int>{20, 250} : std::vector<int>{1000, 10000, 100000};
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

GeneratorOptions generatorOptions() {
    GeneratorOptions o = smokeMode ? GeneratorOptions::tiny() : GeneratorOptions{};
    o.movements = count("VKD_BENCH_MOVEMENTS", o.movements);
    o.documents = count("VKD_BENCH_DOCUMENTS", o.documents);
    o.years = count("VKD_BENCH_YEARS", o.years);
    // Without this test an unset variable would put supplierCounts()' default in place of the one
    // already in o.
    if (!env("VKD_BENCH_SUPPLIERS").isEmpty()) o.suppliers = supplierCounts().front();
    return o;
}

db::ConnectionSettings postgresSettings() {
    db::ConnectionSettings s;
    if (env("VKD_TEST_PG_HOST").isEmpty() || env("VKD_TEST_PG_USER").isEmpty() ||
        env("VKD_TEST_PG_DATABASE").isEmpty())
        return s;
    s.provider = QStringLiteral("PostgreSQL");
    s.server = env("VKD_TEST_PG_HOST");
    s.port = env("VKD_TEST_PG_PORT").isEmpty() ? 5432 : env("VKD_TEST_PG_PORT").toInt();
    s.database = env("VKD_TEST_PG_DATABASE");
    s.user = env("VKD_TEST_PG_USER");
    // Not trimmed like the others: blanks at either end may belong to the password.
    s.password = qEnvironmentVariable("VKD_TEST_PG_PASSWORD");
    return s;
}

bool postgresConfigured() { return !postgresSettings().provider.isEmpty(); }

bool requireAll() { return env("VKD_TEST_REQUIRE_ALL") == QStringLiteral("1"); }

QString pgbenchProgram() {
    const QString given = env("VKD_PGBENCH");
    if (!given.isEmpty()) return given;
    // The server's own binaries are not on PATH on Debian.
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    // Reversed, so that 16 is tried before 15.
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& v : names) {
        const QString candidate = versions.filePath(v + QStringLiteral("/bin/pgbench"));
        if (QFileInfo(candidate).isExecutable()) return candidate;
    }
    return QStandardPaths::findExecutable(QStringLiteral("pgbench"));
}

}  // namespace vkd::bench
