/*
 * Follows the settings from the bytes of an INI file to the places that use them.
 * readConfiguration turns the file into a Configuration, or into nothing when there is no file;
 * connectionSettings picks the database provider from it, and applyConfiguration copies its values
 * into the shared globals. The file tests write raw bytes, so encoding, line ends and spacing are
 * exactly those under test; the provider and apply tests fill a Configuration in memory.
 */
#include "shell/Config.h"
#include "shell/Generic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using vkd::shell::Configuration;
using vkd::shell::connectionSettings;
using vkd::shell::readConfiguration;

class ConfigFile : public ::testing::Test {
protected:
    // The file as bytes, so tests can write what Windows editors write.
    Configuration read(const QByteArray& bytes) {
        const QString path = dir.filePath("VKD.INI");
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this method has one to
        // return. Truncate lets a loop reuse the same path without remains of a longer file.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed before reading, so that the buffered bytes are in the file.
        f.close();
        auto c = readConfiguration(path);
        EXPECT_TRUE(c.has_value());
        // If the read failed, the failure is already recorded and the defaults let the test go on
        // without touching an empty optional.
        return c.value_or(Configuration{});
    }
    QTemporaryDir dir;
};

TEST_F(ConfigFile, MissingFileIsNoConfiguration) { EXPECT_FALSE(readConfiguration(dir.filePath("VKD.INI"))); }

TEST_F(ConfigFile, MissingKeysTakeTheirDefaults) {
    // The one key given lies in another section than most of the values checked, so both absent
    // sections and absent keys fall back to defaults.
    const Configuration c = read("[DataBase]\r\nProtocolo=SQLITE\r\n");
    EXPECT_EQ(c.dataGravacao, "dd/mm/yyyy");
    EXPECT_EQ(c.dataDisplay, "dd/mm/yyyy");
    EXPECT_EQ(c.imprimirCheque, "S");
    EXPECT_EQ(c.valorCheque, "N");
    EXPECT_EQ(c.porta, 0);
    EXPECT_EQ(c.rota, "PRN");
    EXPECT_EQ(c.linhasPorPagina, 56);
    EXPECT_EQ(c.impressora, "1");
    EXPECT_EQ(c.saltoDePagina, "\f");
    EXPECT_EQ(c.margemEsquerda, 0);
    EXPECT_TRUE(c.host.isEmpty());
    EXPECT_TRUE(c.loginEmpresa.isEmpty() && c.loginUsuario.isEmpty() && c.loginSenha.isEmpty());
}

TEST_F(ConfigFile, EveryKeyIsReadWhateverItsCase) {
    // Usuario and Senha occur in both [database] and [LOGIN] with different values, so a key must
    // be looked up within its own section. Section names vary in case just as the keys do.
    const Configuration c = read(
        "[MASCARAS]\r\ndata_GRAVACAO=yyyy-mm-dd\r\nDATA_DISPLAY=dd/mm/yy\r\nimprimir_cheque=N\r\nValor_Cheque=S\r\n"
        "[database]\r\nPROTOCOLO=MSSQL\r\nhost=srv01\r\nPorta=1500\r\nBanco_de_Dados=SUITE\r\nUsuario=vkd\r\nSenha=s3cr3t\r\n"
        "[Impressao]\r\nRota=\\\\srv\\fila\r\nNormal=#27#80\r\nCondensado=#15\r\nLinhas_por_pagina=66\r\n"
        "Impressora=2\r\nSalto_de_pagina=@@\r\nMargem_esquerda=3\r\n"
        "[LOGIN]\r\nEmpresa=002\r\nUSUARIO=GERENTE\r\nSenha=GER123\r\n");
    EXPECT_EQ(c.dataGravacao, "yyyy-mm-dd");
    EXPECT_EQ(c.dataDisplay, "dd/mm/yy");
    EXPECT_EQ(c.imprimirCheque, "N");
    EXPECT_EQ(c.valorCheque, "S");
    EXPECT_EQ(c.protocolo, "MSSQL");
    EXPECT_EQ(c.host, "srv01");
    EXPECT_EQ(c.porta, 1500);
    EXPECT_EQ(c.bancoDeDados, "SUITE");
    EXPECT_EQ(c.usuario, "vkd");
    EXPECT_EQ(c.senha, "s3cr3t");
    EXPECT_EQ(c.rota, "\\\\srv\\fila");  // taken as written: no escapes
    EXPECT_EQ(c.normal, "#27#80");
    EXPECT_EQ(c.condensado, "#15");
    EXPECT_EQ(c.linhasPorPagina, 66);
    EXPECT_EQ(c.impressora, "2");
    EXPECT_EQ(c.saltoDePagina, "@@");
    EXPECT_EQ(c.margemEsquerda, 3);
    EXPECT_EQ(c.loginEmpresa, "002");
    EXPECT_EQ(c.loginUsuario, "GERENTE");
    EXPECT_EQ(c.loginSenha, "GER123");
}

TEST_F(ConfigFile, TextsAreCutToTheirWidths) {
    // Each value is longer than its field: 16 characters of date format for 11, three letters for
    // the one of Imprimir_Cheque, seven for the five of the page break, four digits for a company
    // of three.
    const Configuration c = read(
        "[Mascaras]\nData_gravacao=dd/mm/yyyy hh:nn\nImprimir_Cheque=SIM\n"
        "[DataBase]\nProtocolo=ORACLE_1234567890123456789012345\nHost=h234567890123456789012345678901234\n"
        "[Impressao]\nSalto_de_pagina=1234567\nNormal=123456789012345678901234567890XYZ\n"
        "[Login]\nempresa=0001\nusuario=12345678901\n");
    // The eleventh character is the blank before the hours. It stays, so the text is not trimmed
    // again after the cut.
    EXPECT_EQ(c.dataGravacao, "dd/mm/yyyy ");
    EXPECT_EQ(c.imprimirCheque, "S");
    EXPECT_EQ(c.protocolo.size(), 30);
    EXPECT_EQ(c.host.size(), 30);
    EXPECT_EQ(c.saltoDePagina, "12345");
    EXPECT_EQ(c.normal.size(), 30);
    EXPECT_EQ(c.loginEmpresa, "000");
    EXPECT_EQ(c.loginUsuario, "1234567890");
}

TEST_F(ConfigFile, ValuesAreTakenAsWritten) {
    // Qt's own INI reader would take backslashes as escapes, split the value at the comma and drop
    // the quotes. The accent is UTF-8 here, in contrast to the Latin-1 file further down.
    const Configuration c = read("[Impressao]\nRota=C:\\Relat\\saida.txt,cópia\n[DataBase]\nUsuario=\"vkd\"\n");
    EXPECT_EQ(c.rota, QStringLiteral("C:\\Relat\\saida.txt,cópia"));
    EXPECT_EQ(c.usuario, "\"vkd\"");
}

TEST_F(ConfigFile, WindowsRulesForIndentedAndRepeatedKeys) {
    // An indented line is a key of its own, never the rest of the line before;
    // of two equal keys the first counts.
    const Configuration c = read("[DataBase]\nHost=srv01\n    Porta=1521\nUsuario=primeiro\nUsuario=segundo\n");
    EXPECT_EQ(c.host, "srv01");
    EXPECT_EQ(c.porta, 1521);
    EXPECT_EQ(c.usuario, "primeiro");
}

TEST_F(ConfigFile, AnEightBitFileIsReadAsLatin1) {
    // A byte F3 followed by a plain letter is not valid UTF-8, so the file cannot be read as such
    // and each byte stands for one Latin-1 character.
    const Configuration c = read(QByteArray("[Impressao]\nRota=C:\\Relat\xf3rios\\a.txt\n"));
    EXPECT_EQ(c.rota, QStringLiteral("C:\\Relatórios\\a.txt"));
}

TEST_F(ConfigFile, IntegersAreDecimalAndAnythingElseTakesTheDefault) {
    // A leading zero does not mean octal, so 010 is 10, and blanks around a number are ignored.
    // Hexadecimal, words and an empty value give the default of 56. The range is not checked: -1
    // comes through as written.
    const struct {
        const char* text;
        int value;
    } cases[] = {{"60", 60}, {"010", 10}, {" 7 ", 7}, {"abc", 56}, {"0x10", 56}, {"", 56}, {"-1", -1}};
    for (const auto& t : cases) {
        const Configuration c = read(QByteArray("[Impressao]\nLinhas_por_pagina=") + t.text + "\n");
        EXPECT_EQ(c.linhasPorPagina, t.value) << t.text;
    }
}

TEST(ConfigPath, IsTheProgramsPathWithIni) {
    QTemporaryDir dir;
    const QString program = dir.filePath("VKD");
    EXPECT_EQ(vkd::shell::configurationPath(program), dir.filePath("VKD.INI"));
    // The temporary QFile creates an empty file and closes it at the end of the statement. With
    // neither file present the upper-case name is the answer, with only VKD.ini that one is, and
    // with both the upper-case name wins. This needs a file system that tells case apart.
    QFile(dir.filePath("VKD.ini")).open(QIODevice::WriteOnly);
    EXPECT_EQ(vkd::shell::configurationPath(program), dir.filePath("VKD.ini"));
    QFile(dir.filePath("VKD.INI")).open(QIODevice::WriteOnly);
    EXPECT_EQ(vkd::shell::configurationPath(program), dir.filePath("VKD.INI"));
    EXPECT_EQ(vkd::shell::configurationPath(dir.filePath("VKD.exe")), dir.filePath("VKD.INI"));
}

TEST(ConfigProvider, ChosenFromProtocolo) {
    // Case does not matter. Oracle 11g is accepted with its suffix but MSSQLX is not, and SQLITE
    // must not be taken for SQL, which it begins with. Port 0 becomes 1433 for SQL Server and 5432
    // for PostgreSQL, and stays 0 for Oracle and SQLite. Oracle gets the database name as its
    // server too and leaves the host unused.
    const struct {
        const char* protocolo;
        int porta;
        const char* provider;  // nullptr: none
        const char* server;
        const char* database;
        int port;
    } cases[] = {
        {"ORACLE", 0, "Oracle", "SUITE", "SUITE", 0},
        {"Oracle 11g", 1521, "Oracle", "SUITE", "SUITE", 1521},
        {"SQL", 0, "SQL Server", "srv01", "SUITE", 1433},
        {"SQLServer", 1500, "SQL Server", "srv01", "SUITE", 1500},
        {"MSSQL", 0, "SQL Server", "srv01", "SUITE", 1433},
        {"mssql", 0, "SQL Server", "srv01", "SUITE", 1433},
        {"POSTGRESQL", 0, "PostgreSQL", "srv01", "SUITE", 5432},
        {"PostgreSQL", 6543, "PostgreSQL", "srv01", "SUITE", 6543},
        {"SQLITE", 0, "SQLite", "", "/opt/vkd/SUITE", 0},
        {"sqlite", 0, "SQLite", "", "/opt/vkd/SUITE", 0},
        {"MSSQLX", 0, nullptr, "", "", 0},
        {"DB2", 0, nullptr, "", "", 0},
        {"", 0, nullptr, "", "", 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.protocolo);
        Configuration c;
        c.protocolo = t.protocolo;
        c.porta = t.porta;
        c.host = "srv01";
        c.bancoDeDados = "SUITE";
        c.usuario = "vkd";
        // The password is an argument of its own and not read from c, whose senha is left empty
        // here. The last argument is the program folder, which shows only in the SQLite rows.
        const auto s = connectionSettings(c, "segredo", "/opt/vkd");
        if (!t.provider) {
            EXPECT_FALSE(s.has_value());
            continue;
        }
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->provider, t.provider);
        EXPECT_EQ(s->server, t.server);
        EXPECT_EQ(s->database, t.database);
        EXPECT_EQ(s->port, t.port);
        // User and password are compared for the server databases alone; SQLite opens a file.
        if (s->provider != "SQLite") {
            EXPECT_EQ(s->user, "vkd");
            EXPECT_EQ(s->password, "segredo");
        }
    }
}

TEST(ConfigProvider, SqliteFileIsRelativeToTheProgramFolderAndKeptWhole) {
    Configuration c;
    c.protocolo = "SQLITE";
    c.bancoDeDados = "dados/VKD.db";
    EXPECT_EQ(connectionSettings(c, {}, "/opt/vkd")->database, "/opt/vkd/dados/VKD.db");
    // An absolute path ignores the program folder. At 50 characters it is also well past the 30 to
    // which server values are cut, and must stay whole or another file would be opened.
    c.bancoDeDados = "/var/lib/quovantila/bases/empresa-principal/VKD.db";
    EXPECT_EQ(connectionSettings(c, {}, "/opt/vkd")->database, c.bancoDeDados);
}

TEST(ConfigProvider, ServerValuesAreCutTo30) {
    Configuration c;
    c.protocolo = "ORACLE";
    // Forty and thirty-five characters, both over the width, so each value shows its own cut.
    c.bancoDeDados = QString(40, 'D');
    const auto s = connectionSettings(c, QString(35, 'p'), {});
    EXPECT_EQ(s->database.size(), 30);
    EXPECT_EQ(s->password.size(), 30);
}

TEST(ConfigApply, FillsTheSharedSettings) {
    Configuration c;
    c.dataGravacao = "yyyy-mm-dd";
    c.rota = "/var/spool/relatorios/fila-muito-longa-para-trinta/saida.txt";
    c.linhasPorPagina = 66;
    c.impressora = "2";
    c.saltoDePagina = "@@";
    c.imprimirCheque = "N";
    vkd::shell::applyConfiguration(c);
    EXPECT_EQ(mascara_data_gravacao, "yyyy-mm-dd");
    EXPECT_EQ(rota_impressao, c.rota);  // a path is never cut
    EXPECT_EQ(linhas_por_pagina, 66);
    EXPECT_EQ(tipo_impressora, "2");
    EXPECT_EQ(salto_de_pagina, "@@");
    EXPECT_EQ(imprimir_cheque, "N");
    // Applying a default Configuration shows that earlier values are overwritten, and it also
    // keeps this test's settings from reaching the ones that run after it.
    vkd::shell::applyConfiguration(Configuration{});
    EXPECT_EQ(rota_impressao, "PRN");
}

}  // namespace
