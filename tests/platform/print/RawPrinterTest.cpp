#include "platform/core/TextFile.h"
#include "platform/print/CupsSpooler.h"
#include "platform/print/PrintError.h"
#include "platform/print/RawPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vkd::print::CupsSpooler;
using vkd::print::PrintError;
using vkd::print::printRaw;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A stand-in for lp that records its arguments and what it read, then answers
// with `exitCode` and `stderrText`.
QString fakeLp(const QTemporaryDir& dir, int exitCode = 0, const QString& stderrText = {}) {
    const QString script = dir.filePath(QStringLiteral("lp"));
    QByteArray body = "#!/bin/sh\n"
                      "printf '%s\\n' \"$@\" > '" + dir.filePath("args").toUtf8() + "'\n"
                      "cat > '" + dir.filePath("data").toUtf8() + "'\n";
    if (!stderrText.isEmpty()) body += "echo '" + stderrText.toUtf8() + "' >&2\n";
    body += "exit " + QByteArray::number(exitCode) + "\n";
    writeBytes(script, body);
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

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
    EXPECT_EQ(bytesOf(route), earlier + kReport + kReport);
}

TEST(RawPrinter, LfLinesLeaveAsCrLf) {
    QTemporaryDir dir;
    const QString source = dir.filePath("lf.txt"), route = dir.filePath("porta.prn");
    writeBytes(source, "um\n\f\ndois");
    printRaw(source, route, {});
    EXPECT_EQ(bytesOf(route), QByteArray("um\r\n\f\r\ndois\r\n"));
}

TEST(RawPrinter, AMissingReportLeavesTheRouteAlone) {
    QTemporaryDir dir;
    const QString route = dir.filePath("porta.prn");
    writeBytes(route, "intacto");
    EXPECT_THROW(printRaw(dir.filePath("nao-existe.001"), route, {}), vkd::TextFileError);
    EXPECT_EQ(bytesOf(route), QByteArray("intacto"));
}

TEST(RawPrinter, ARouteThatCannotBeWrittenThrows) {
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001");
    writeBytes(source, kReport);
    EXPECT_THROW(printRaw(source, dir.filePath("sem-pasta/porta.prn"), {}), vkd::TextFileError);
}

TEST(RawPrinter, QueuesGoRawToCupsWithTheirArgumentsApart) {
    struct Case { const char* route; QStringList args; };
    const Case cases[] = {
        {"PRN", {"-o", "raw", "-t", "Cópia; rm -rf $HOME"}},
        {"matricial", {"-d", "matricial", "-o", "raw", "-t", "Cópia; rm -rf $HOME"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString source = dir.filePath("VKD_ADM.111");
        writeBytes(source, kReport);
        printRaw(source, QString::fromLatin1(c.route), QStringLiteral("Cópia; rm -rf $HOME"), CupsSpooler(fakeLp(dir)));
        EXPECT_EQ(QString::fromUtf8(bytesOf(dir.filePath("args"))), c.args.join(u'\n') + u'\n') << c.route;
        EXPECT_EQ(bytesOf(dir.filePath("data")), kReport) << c.route;
    }
}

TEST(RawPrinter, ARefusedCupsJobReportsWhatLpSaid) {
    QTemporaryDir dir;
    const QString source = dir.filePath("VKD_ADM.001");
    writeBytes(source, kReport);
    try {
        printRaw(source, QStringLiteral("naoexiste"), {},
                 CupsSpooler(fakeLp(dir, 1, QStringLiteral("lp: The printer or class does not exist."))));
        FAIL() << "a refused job passed";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Falha ao imprimir em naoexiste: lp: The printer or class does not exist.");
    }
    try {
        printRaw(source, QStringLiteral("PRN"), {}, CupsSpooler(fakeLp(dir, 3)));
        FAIL() << "a failed job passed";
    } catch (const PrintError& e) {
        EXPECT_STREQ(e.what(), "Falha ao imprimir em impressora padrão: código de saída 3");
    }
    EXPECT_THROW(printRaw(source, QStringLiteral("PRN"), {}, CupsSpooler(dir.filePath("sem-lp"))), PrintError);
}
