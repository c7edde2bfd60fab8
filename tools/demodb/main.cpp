// Writes the demo database (SQLite) and a VKD.INI pointing at it into a
// folder, normally the program's own: vkd-demodb <folder>
#include "platform/db/Connection.h"
#include "demo/DemoDatabase.h"
#include "platform/db/DbError.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: vkd-demodb <pasta>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "vkd-demodb: pasta inexistente: %s\n", argv[1]);
        return 2;
    }
    try {
        const QString file = folder.filePath(QString::fromLatin1(kDatabaseFile));
        QFile::remove(file);
        vkd::db::ConnectionSettings settings;
        settings.provider = QStringLiteral("SQLite");
        settings.database = file;
        settings.createDatabase = true;
        // The program's services post the books on the main connection.
        vkd::db::Connection& connection = vkd::db::mainConnection();
        connection.configure(settings);
        connection.connect();
        vkd::schema::createAll(connection);
        vkd::demo::writeDemoDatabase(connection);
        connection.disconnect();
        writeIni(folder);
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(file)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vkd-demodb: %s\n", e.what());
        return 1;
    }
    return 0;
}
