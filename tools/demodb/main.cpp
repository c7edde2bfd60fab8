// Writes the demo database.
//   vkd-demodb <folder>        a SQLite VKD.db and a VKD.INI naming it, in the
//                              folder (normally the program's own)
//   vkd-demodb --ini <file>    into the database that configuration file
//                              names (PostgreSQL, SQLite, ...); the file is
//                              left as it is
#include "demo/DemoDatabase.h"
#include "demo/DemoTarget.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

constexpr auto kDatabaseFile = "VKD.db";

void writeIni(const QDir& folder) {
    QFile ini(folder.filePath(QStringLiteral("VKD.INI")));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("não foi possível gravar " + ini.fileName()).toStdString());
    QTextStream out(&ini);
    out.setEncoding(QStringConverter::Latin1);
    // Raw printing goes to a file in the folder, so the demo prints without a
    // printer; a queue name or PRN sends it to CUPS.
    out << "[Mascaras]\r\nData_gravacao=dd/mm/yyyy\r\nData_display=dd/mm/yyyy\r\nImprimir_Cheque=S\r\n"
        << "\r\n[DataBase]\r\nProtocolo=SQLITE\r\nBanco_de_Dados=" << kDatabaseFile << "\r\n"
        << "\r\n[Impressao]\r\nRota=" << folder.filePath(QStringLiteral("impressora.txt")) << "\r\n"
        << "Impressora=1\r\nLinhas_por_pagina=56\r\n"
        << "\r\n[Login]\r\n";
}

// The program's services post the books on the main connection.
vkd::db::Connection& openMain(const vkd::db::ConnectionSettings& settings) {
    vkd::db::Connection& connection = vkd::db::mainConnection();
    connection.configure(settings);
    connection.connect();
    return connection;
}

void writeIntoFolder(const QDir& folder) {
    const QString file = folder.filePath(QString::fromLatin1(kDatabaseFile));
    QFile::remove(file);
    vkd::db::ConnectionSettings settings;
    settings.provider = QStringLiteral("SQLite");
    settings.database = file;
    settings.createDatabase = true;
    vkd::db::Connection& connection = openMain(settings);
    vkd::schema::createAll(connection);
    vkd::demo::writeDemoDatabase(connection);
    connection.disconnect();
    writeIni(folder);
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
}

void writeIntoNamedDatabase(const QString& iniPath) {
    vkd::db::ConnectionSettings settings = vkd::demo::databaseNamedBy(iniPath);
    // The first run drops tables that are not there yet: no notice of each.
    if (settings.provider == QStringLiteral("PostgreSQL"))
        settings.sessionStatements << QStringLiteral("SET client_min_messages = warning");
    vkd::db::Connection& connection = openMain(settings);
    vkd::demo::replaceWithDemo(connection);
    connection.disconnect();
    QString where = settings.provider + QStringLiteral(" ") + QDir::toNativeSeparators(settings.database);
    if (!settings.server.isEmpty())
        where += QStringLiteral(" em %1:%2").arg(settings.server).arg(settings.port);
    std::printf("%s\n", qPrintable(where));
}

int usage() {
    std::fprintf(stderr, "uso: vkd-demodb <pasta>\n       vkd-demodb --ini <arquivo VKD.INI>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool named = argc == 3 && std::strcmp(argv[1], "--ini") == 0;
    if (argc != 2 && !named) return usage();
    try {
        if (named) {
            const QString ini = QString::fromLocal8Bit(argv[2]);
            if (!QFileInfo(ini).isFile()) {
                std::fprintf(stderr, "vkd-demodb: arquivo inexistente: %s\n", argv[2]);
                return 2;
            }
            writeIntoNamedDatabase(ini);
            return 0;
        }
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        if (!folder.exists()) {
            std::fprintf(stderr, "vkd-demodb: pasta inexistente: %s\n", argv[1]);
            return 2;
        }
        writeIntoFolder(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vkd-demodb: %s\n", e.what());
        return 1;
    }
    return 0;
}
