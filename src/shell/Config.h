#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace vkd::shell {

// The configuration file's keys, each with its default and cut to its width.
// Section and key names compare without case; values are taken as written
// (blanks around them dropped). The password keys hold what the file holds,
// protected or plain (ProtectedPassword.h reveals them).
struct Configuration {
    // [Mascaras]
    QString dataGravacao = QStringLiteral("dd/mm/yyyy");  // 11
    QString dataDisplay = QStringLiteral("dd/mm/yyyy");
    QString imprimirCheque = QStringLiteral("S");  // 1
    QString valorCheque = QStringLiteral("N");     // 1
    // [DataBase], each text cut to 30 (the database when it is used as a
    // server's, the password once revealed)
    QString protocolo;
    QString host;
    int porta = 0;
    QString bancoDeDados;
    QString usuario;
    QString senha;
    // [Impressao]
    QString rota = QStringLiteral("PRN");
    QString normal;      // 30
    QString condensado;  // 30
    int linhasPorPagina = 56;
    QString impressora = QStringLiteral("1");       // 1
    QString saltoDePagina = QStringLiteral("\f");   // 5
    int margemEsquerda = 0;
    // The shared library that drives the cheque-printing device; kept whole.
    QString bibliotecaCheque;
    // [Login]: the automatic log-in
    QString loginEmpresa;  // 3
    QString loginUsuario;  // 10
    QString loginSenha;  // 10 once revealed
};

// The program file's path with ".INI"; ".ini" when only that one exists.
QString configurationPath(const QString& programFile);

// The file read once; nullopt when it does not exist or cannot be read.
std::optional<Configuration> readConfiguration(const QString& path);

// Copies the settings into the shared variables of Generic.
void applyConfiguration(const Configuration& config);

// The connection `Protocolo` selects, compared in upper case: "SQLITE" (the
// file `Banco_de_Dados`, relative to `programFolder` unless absolute),
// "POSTGRESQL" (`Host`, `Porta` or 5432, `Banco_de_Dados`), then a value
// beginning with "ORACLE" (server and database `Banco_de_Dados`) and one
// beginning with "SQL" or "MSSQL" (`Host`, `Porta` or 1433). Anything else:
// nullopt. `password` is the revealed `Senha`.
std::optional<vkd::db::ConnectionSettings> connectionSettings(const Configuration& config, const QString& password,
                                                              const QString& programFolder);

}  // namespace vkd::shell
