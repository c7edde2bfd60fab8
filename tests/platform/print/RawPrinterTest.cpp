#include "platform/core/TextFile.h"
#include "platform/print/PrintError.h"
#include "platform/print/RawPrinter.h"
#include "support/CupsStandIn.h"

#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vkd::print::PrintError;
using vkd::print::printRaw;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty expected bytes also
// catches a route that was not created.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns nothing because ASSERT needs a void function; a failed open leaves this helper, not the
// calling test.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The literal is split after \x0F because the C, A and D that follow are hex digits and would be
// read into the escape. The lone \xE1 before a g is not valid UTF-8, so a trip through a UTF-8
// string would change the bytes.
const QByteArray kReport = "\x1B\x0F" "CADASTRO DE BANCOS   P\xE1g 0001\r\n"
                           "001  BANCO DO BRASIL\r\n"
                           "\f\r\n"
                           "\r\n"
                           "237  BRADESCO\r\n";

}  // namespace

TEST(RawPrinter, APathRouteGetsTheFileByteForByteAfterEarlierJobs) {
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001"), route = dir.filePath("porta.prn");
    writeBytes(source, kReport);
    const QByteArray earlier("trabalho anterior\r\n");
    writeBytes(route, earlier);
    printRaw(source, route, QStringLiteral("Cadastro de Bancos"));
    EXPECT_EQ(bytesOf(route), earlier + kReport);
    printRaw(source, route, QStringLiteral("Cadastro de Bancos"));
    // The second print lands after the first: a path route is appended to, not replaced.
    EXPECT_EQ(bytesOf(route), earlier + kReport + kReport);
}

TEST(RawPrinter, LfLinesLeaveAsCrLf) {
    QTemporaryDir dir;
    const QString source = dir.filePath("lf.txt"), route = dir.filePath("porta.prn");
    // The last line has no line end and still leaves with CR LF; the form feed stays on a line of
    // its own.
    writeBytes(source, "um\n\f\ndois");
    printRaw(source, route, {});
    EXPECT_EQ(bytesOf(route), QByteArray("um\r\n\f\r\ndois\r\n"));
}

TEST(RawPrinter, AMissingReportLeavesTheRouteAlone) {
    QTemporaryDir dir;
    const QString route = dir.filePath("porta.prn");
    writeBytes(route, "intacto");
    // The report is opened before the route, so a missing source neither empties nor extends what
    // the route held.
    EXPECT_THROW(printRaw(dir.filePath("nao-existe.001"), route, {}), vkd::TextFileError);
    EXPECT_EQ(bytesOf(route), QByteArray("intacto"));
}

TEST(RawPrinter, ARouteThatCannotBeWrittenThrows) {
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001");
    writeBytes(source, kReport);
    // The folder is absent and is not made for the route; the error is that of a text file, as no
    // print service is involved.
    EXPECT_THROW(printRaw(source, dir.filePath("sem-pasta/porta.prn"), {}), vkd::TextFileError);
}


TEST(RawPrinter, QueuesGoRawToCupsWithTheirArgumentsApart) {
    vkd::test::CupsStandIn cups;
    cups.addQueue(QStringLiteral("matricial")).addQueue(QStringLiteral("EPSON_LX300")).setDefault(QStringLiteral("matricial"));
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.111");
    writeBytes(source, kReport);
    // A shell would split this title at the semicolon and expand $HOME, so it arrives unchanged
    // only as a single argument.
    const QString title = QStringLiteral("Cópia; rm -rf $HOME");
    printRaw(source, QStringLiteral("PRN"), title);
    printRaw(source, QStringLiteral("EPSON_LX300"), title);
    // Asserted before the jobs are indexed below.
    ASSERT_EQ(cups.jobs().size(), 2u);
    EXPECT_EQ(cups.jobs()[0].queue, "matricial");
    EXPECT_EQ(cups.jobs()[1].queue, "EPSON_LX300");
    for (const auto& job : cups.jobs()) {
        EXPECT_EQ(job.title, title);
        // The report's lines already end in CR LF, so the bytes reach the queue unchanged.
        EXPECT_EQ(job.data, kReport);
        EXPECT_FALSE(job.held);
    }
}

// Every reason a job would not print is told in the user's words, and no job
// is left in a queue the user was not told of.
TEST(RawPrinter, AJobThatWouldNotPrintIsRefusedWithItsCause) {
    using Driver = vkd::test::CupsStandIn::Driver;
    struct Case {
        const char* name;
        std::function<void(vkd::test::CupsStandIn&)> setUp;
        const char* route;
        const char* message;
    };
    const Case cases[] = {
        {"service stopped", [](auto& c) { c.stop(); }, "matricial",
         "O serviço de impressão (CUPS) não está em execução. Nada foi impresso."},
        {"no default destination", [](auto&) {}, "PRN",
         "Não há impressora padrão definida no serviço de impressão. Nada foi impresso."},
        {"queue missing", [](auto&) {}, "naoexiste",
         "A impressora \"naoexiste\" não existe no serviço de impressão. Nada foi impresso."},
        {"default queue removed", [](auto& c) { c.setDefault(QStringLiteral("antiga")); }, "PRN",
         "A impressora padrão \"antiga\" não existe no serviço de impressão. Nada foi impresso."},
        {"not accepting jobs", [](auto& c) { c.reject(QStringLiteral("matricial")); }, "matricial",
         "A impressora \"matricial\" não está aceitando trabalhos. Nada foi impresso."},
        {"paused", [](auto& c) { c.pause(QStringLiteral("matricial")); }, "PRN",
         "A impressora \"matricial\" está pausada. Nada foi impresso."},
        {"a PDF printer", [](auto& c) { c.addQueue(QStringLiteral("PDF"), Driver::Pdf); }, "PDF",
         "A impressora \"PDF\" imprime páginas (PostScript ou PDF) e não texto direto: a rota de impressão deve "
         "ser uma impressora matricial. Nada foi impresso."},
        {"a PostScript printer", [](auto& c) { c.addQueue(QStringLiteral("laser"), Driver::PostScript); }, "laser",
         "A impressora \"laser\" imprime páginas (PostScript ou PDF) e não texto direto: a rota de impressão deve "
         "ser uma impressora matricial. Nada foi impresso."},
    };
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001");
    writeBytes(source, kReport);
    for (const auto& c : cases) {
        vkd::test::CupsStandIn cups;
        cups.addQueue(QStringLiteral("matricial"));
        // PRN cases get a working default to start from, except the one about having none. The
        // case's own change runs afterwards, so "default queue removed" can replace matricial with
        // a queue that does not exist.
        if (QLatin1String(c.route) == QLatin1String("PRN") && QLatin1String(c.name) != QLatin1String("no default destination"))
            cups.setDefault(QStringLiteral("matricial"));
        c.setUp(cups);
        try {
            printRaw(source, QString::fromLatin1(c.route), QStringLiteral("Cadastro de Bancos"));
            // ADD_FAILURE does not leave the test, so the check for stray jobs and the remaining
            // cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const PrintError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.message)) << c.name;
        }
        EXPECT_TRUE(cups.jobs().empty()) << c.name;
    }
}

TEST(RawPrinter, WithoutTheCupsProgramsNothingClaimsToHavePrinted) {
    // Installing a runner hands back the one it replaces, which is put back at the end so that
    // later tests keep it. The answer here says that the program could not be started.
    const auto previous = vkd::print::installCupsRunner([](const QString&, const QStringList&, const QByteArray&) {
        vkd::print::CupsAnswer none;
        none.started = false;
        return none;
    });
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001");
    writeBytes(source, kReport);
    try {
        printRaw(source, QStringLiteral("PRN"), {});
        ADD_FAILURE() << "no error";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "O serviço de impressão (CUPS) não está instalado neste computador. Nada foi impresso.");
    }
    vkd::print::installCupsRunner(previous);
}

// The programs themselves, as stand-ins on PATH: each gets its arguments
// apart (never through a shell) and runs in the C locale, whose answers the
// print route reads; lp gets the report's bytes on its input.
TEST(RawPrinter, TheCupsProgramsGetTheirArgumentsApartInTheCLocale) {
    QTemporaryDir dir;
    // Writes a small shell program. printf repeats its format for each value, so the calls file
    // gets the locale and then every argument, each closed by a bar, and echo ends the call's
    // line. The one named lp also saves its input to the data file.
    auto script = [&](const char* name, const QByteArray& answer) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeBytes(path, "#!/bin/sh\n"
                         "printf '%s|' \"$LC_ALL\" \"$@\" >> '" + dir.filePath("calls").toUtf8() + "'\n"
                         "echo >> '" + dir.filePath("calls").toUtf8() + "'\n" +
                         (QByteArray(name) == "lp" ? "cat > '" + dir.filePath("data").toUtf8() + "'\n" : QByteArray()) +
                         "printf '%s\\n' \"" + answer + "\"\n");
        // The owner's execute right is needed for the script to be run by name from PATH.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    script("lpstat", "scheduler is running");
    script("lpoptions", "printer-is-accepting-jobs=true printer-make-and-model='Local Raw Printer' printer-state=3");
    script("lp", "request id is matricial-7 (0 file(s))");
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front of the old PATH, so these scripts are found before any installed
    // programs, while the scripts themselves still find cat.
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);
    // An empty runner makes the print route start real programs, which here are the scripts.
    const auto guard = vkd::print::installCupsRunner({});
    const QString source = dir.filePath("VKD_ADM.111");
    writeBytes(source, kReport);
    printRaw(source, QStringLiteral("matricial"), QStringLiteral("Cópia; rm -rf $HOME"));
    vkd::print::installCupsRunner(guard);
    qputenv("PATH", path);
    // Three calls in this order: is the service running, what state is the queue in, then the
    // print itself. The route names its queue, so no call asks for the default one. The title
    // stays between two bars as a single argument.
    EXPECT_EQ(QString::fromUtf8(bytesOf(dir.filePath("calls"))),
              QStringLiteral("C|-r|\nC|-p|matricial|\nC|-d|matricial|-o|raw|-t|Cópia; rm -rf $HOME|\n"));
    EXPECT_EQ(bytesOf(dir.filePath("data")), kReport);
}
