/*
 * Turns a configuration file into connection settings and rewrites a connected database as the
 * demo. A missing file, an unreadable password or an unnamed database ends in DemoTargetError,
 * before any settings are returned.
 */
#include "demo/DemoTarget.h"

#include "demo/DemoDatabase.h"
#include "schema/Schema.h"
#include "shell/Config.h"
#include "shell/ProtectedPassword.h"

#include <QFileInfo>

namespace vkd::demo {

db::ConnectionSettings databaseNamedBy(const QString& iniPath, const QString& passwordKeyFile) {
    const auto config = shell::readConfiguration(iniPath);
    if (!config) throw DemoTargetError(QStringLiteral("arquivo de configuração inexistente: ") + iniPath);
    QString password;
    try {
        password = shell::revealPassword(config->senha,
                                         passwordKeyFile.isEmpty() ? shell::defaultPasswordKeyFile() : passwordKeyFile);
    } catch (const shell::PasswordError& e) {
        throw DemoTargetError(QStringLiteral("[DataBase] Senha: ") + QString::fromStdString(e.what()));
    }
    // The folder is made absolute from the file's path, so the result does not depend on how
    // iniPath was written.
    auto settings = shell::connectionSettings(*config, password, QFileInfo(iniPath).absolutePath());
    if (!settings || settings->database.isEmpty())
        throw DemoTargetError(QStringLiteral("[DataBase] de ") + iniPath +
                              QStringLiteral(" não indica um banco de dados (Protocolo, Banco_de_Dados)"));
    settings->createDatabase = true;
    return *settings;
}

void replaceWithDemo(db::Connection& connection) {
    // The order matters: writeDemoDatabase expects a fresh schema, and the rows of the dropped
    // tables are lost.
    schema::dropAll(connection);
    schema::createAll(connection);
    writeDemoDatabase(connection);
}

}  // namespace vkd::demo
