#include "shell/Config.h"

#include "platform/device/ChequeDevice.h"
#include "shell/Generic.h"

#include <INIReader.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace vkd::shell {

namespace {

constexpr int kDatabaseWidth = 30;

// The file as text: UTF-8 when it is valid UTF-8, else the Windows 8-bit
// text such files are written in. Leading blanks are dropped from every line
// as Windows does, so an indented line is a key of its own and never the
// continuation of the line before.
QByteArray normalisedText(const QByteArray& raw) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    if (utf8.hasError()) text = QString::fromLatin1(raw);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        qsizetype i = 0;
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
        line.remove(0, i);
    }
    return lines.join(QLatin1Char('\n')).toUtf8();
}

class Reader {
public:
    explicit Reader(const QByteArray& text) : ini_(text.constData(), static_cast<size_t>(text.size())) {}

    // Windows takes the first of two equal keys; the reader joins them with
    // line breaks.
    QString text(const char* section, const char* key, const QString& fallback, int width = -1) const {
        if (!ini_.HasValue(section, key)) return fallback;
        QString v = QString::fromStdString(ini_.Get(section, key, std::string()));
        v = v.section(QLatin1Char('\n'), 0, 0);
        return width < 0 ? v : v.left(width);
    }
    // A decimal integer; anything else gives the default.
    int integer(const char* section, const char* key, int fallback) const {
        bool ok = false;
        const int v = text(section, key, QString()).trimmed().toInt(&ok, 10);
        return ok ? v : fallback;
    }

private:
    INIReader ini_;
};

}  // namespace

QString configurationPath(const QString& programFile) {
    const QFileInfo program(programFile);
    const QDir folder = program.absoluteDir();
    const QString upper = folder.filePath(program.completeBaseName() + QStringLiteral(".INI"));
    if (QFileInfo::exists(upper)) return upper;
    const QString lower = folder.filePath(program.completeBaseName() + QStringLiteral(".ini"));
    return QFileInfo::exists(lower) ? lower : upper;
}

std::optional<Configuration> readConfiguration(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const Reader r(normalisedText(file.readAll()));
    Configuration c;
    c.dataGravacao = r.text("Mascaras", "Data_gravacao", c.dataGravacao, 11);
    c.dataDisplay = r.text("Mascaras", "Data_display", c.dataDisplay);
    c.imprimirCheque = r.text("Mascaras", "Imprimir_Cheque", c.imprimirCheque, 1);
    c.valorCheque = r.text("Mascaras", "Valor_Cheque", c.valorCheque, 1);

    c.protocolo = r.text("DataBase", "Protocolo", {}, kDatabaseWidth);
    c.host = r.text("DataBase", "Host", {}, kDatabaseWidth);
    c.porta = r.integer("DataBase", "Porta", 0);
    // Cut when it names a server's database; a SQLite file path stays whole.
    c.bancoDeDados = r.text("DataBase", "Banco_de_Dados", {});
    c.usuario = r.text("DataBase", "Usuario", {}, kDatabaseWidth);
    // A protected password is longer than the password: cut once revealed.
    c.senha = r.text("DataBase", "Senha", {});

    c.rota = r.text("Impressao", "Rota", c.rota);
    c.normal = r.text("Impressao", "Normal", {}, 30);
    c.condensado = r.text("Impressao", "Condensado", {}, 30);
    c.linhasPorPagina = r.integer("Impressao", "Linhas_por_pagina", c.linhasPorPagina);
    c.impressora = r.text("Impressao", "Impressora", c.impressora, 1);
    c.saltoDePagina = r.text("Impressao", "Salto_de_pagina", c.saltoDePagina, 5);
    c.margemEsquerda = r.integer("Impressao", "Margem_esquerda", c.margemEsquerda);
    c.bibliotecaCheque = r.text("Impressao", "Biblioteca_Cheque", {});

    c.loginEmpresa = r.text("Login", "empresa", {}, 3);
    c.loginUsuario = r.text("Login", "usuario", {}, 10);
    c.loginSenha = r.text("Login", "senha", {});
    return c;
}

void applyConfiguration(const Configuration& c) {
    mascara_data_gravacao = c.dataGravacao;
    imprimir_cheque = c.imprimirCheque;
    valor_cheque = c.valorCheque;
    // Kept whole: a cut path would print somewhere else.
    rota_impressao = c.rota;
    impressao_normal = c.normal;
    impressao_condensado = c.condensado;
    linhas_por_pagina = c.linhasPorPagina;
    tipo_impressora = c.impressora;
    salto_de_pagina = c.saltoDePagina;
    margem_esquerda = c.margemEsquerda;
    vkd::device::setChequeLibrary(c.bibliotecaCheque);
}

std::optional<vkd::db::ConnectionSettings> connectionSettings(const Configuration& c, const QString& password,
                                                              const QString& programFolder) {
    const QString protocol = c.protocolo.toUpper();
    const QString database = c.bancoDeDados.left(kDatabaseWidth);
    vkd::db::ConnectionSettings s;
    s.user = c.usuario;
    s.password = password.left(kDatabaseWidth);
    // The two providers for running here come first: "SQLITE" would
    // otherwise be taken for SQL Server.
    if (protocol == QStringLiteral("SQLITE")) {
        s.provider = QStringLiteral("SQLite");
        s.database = c.bancoDeDados.isEmpty() ? QString() : QDir(programFolder).absoluteFilePath(c.bancoDeDados);
        s.user.clear();
        s.password.clear();
    } else if (protocol == QStringLiteral("POSTGRESQL")) {
        s.provider = QStringLiteral("PostgreSQL");
        s.server = c.host;
        s.port = c.porta != 0 ? c.porta : 5432;
        s.database = database;
    } else if (protocol.startsWith(QStringLiteral("ORACLE"))) {
        s.provider = QStringLiteral("Oracle");
        s.server = database;
        s.database = database;
        s.port = c.porta;
    } else if (protocol.startsWith(QStringLiteral("SQL")) || protocol == QStringLiteral("MSSQL")) {
        s.provider = QStringLiteral("SQL Server");
        s.server = c.host;
        s.database = database;
        s.port = c.porta != 0 ? c.porta : 1433;
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace vkd::shell
