/*
 * Holds the fixed Portuguese texts the shell shows, plus a few small functions that set run-time
 * values into a sentence. Several texts end in a colon and a blank or in a line break, which
 * leaves room for what the caller appends, as startUpdater does with a path after
 * AtualizadorNaoIniciado. The constants are inline, so source files that include this header share
 * one object for each text. Nothing here changes after start-up.
 */
#pragma once

// The shell's own texts, byte for byte as the users know them.

#include <QString>

namespace ShellMessages {

inline const QString TituloPrograma = QStringLiteral("Controle Quovantila");
// Kept apart from TituloPrograma: startUpdater titles its warning with this shorter one, so a
// change to either leaves the other as it was.
inline const QString TituloAplicacao = QStringLiteral("Quovantila");
inline const QString Versao = QStringLiteral("Versão 1.09.000");
inline const QString TituloSobre = QStringLiteral("Sobre o Sistema");

// Start-up
inline const QString ConfiguracaoNaoEncontrada = QStringLiteral("Parâmetros de Configuração não encontrado.");
inline const QString FalhaConexao = QStringLiteral("Falha em estabelecer conexão com o Servidor de Dados.");

// Log-in
inline const QString UsuarioNaoLiberado = QStringLiteral("Atenção !  Usuário não encontra-se liberado para acesso");
inline const QString EmpresaNaoEncontrada = QStringLiteral("Atenção !  Empresa não Encontrada");
inline const QString UsuarioNaoEncontrado = QStringLiteral("Atenção !  Usuario não Encontrado");
// The line break sits inside the text and a blank follows it, so the second line starts with that
// blank. It belongs to the text the users know and has to stay.
inline const QString SenhaBloqueada =
    QStringLiteral("Atenção !  Por medida de segurança, sua senha\n encontra-se bloqueada");
inline const QString SenhaNaoConfere = QStringLiteral("Atenção !  Sua senha não Confere");
inline const QString EmpresaNaoAutorizada = QStringLiteral("Atenção !\nUsuário não autorizado a acessar esta empresa");
// Our own: a form opened from another form that the user's rights keep shut.
inline const QString FormularioNaoAutorizado = QStringLiteral("Atenção !\nUsuário não autorizado a acessar esta opção");

// Log-in panel labels
inline const QString RotuloEmpresa = QStringLiteral("Empresa");
inline const QString RotuloUsuario = QStringLiteral("Usuário");
inline const QString RotuloSenha = QStringLiteral("Senha");
// On a Qt button the ampersand makes the next letter the keyboard shortcut and is not itself
// shown. The three buttons use S, L and F, which must stay different from one another.
inline const QString BotaoSeguir = QStringLiteral("&Seguir");
inline const QString BotaoLimpar = QStringLiteral("&Limpar");
inline const QString BotaoFim = QStringLiteral("&Fim");

// Help and updater
inline const QString AtualizadorNaoEncontrado = QStringLiteral(
    "O aplicativo de atualização não foi encontrado, por favor entre em contato com o administrador do sistema.");
// The closing line break puts the updater's path, appended by startUpdater, on a line of its own.
inline const QString AtualizadorNaoIniciado = QStringLiteral("Não foi possível iniciar o aplicativo de atualização:\n");
inline const QString AjudaNaoEncontrada = QStringLiteral("Arquivo de ajuda não encontrado:\n");
// The file is there; nothing on this computer shows HTML files.
inline const QString AjudaSemVisualizador =
    QStringLiteral("Não há programa instalado para mostrar o arquivo de ajuda:\n");

// Protected passwords (command line)
inline const QString SenhaNaoInformada = QStringLiteral("Nenhuma senha informada na entrada padrão.");
// The blank after the colon is part of the text: whatever is appended follows without a separator
// of its own.
inline const QString ChaveInvalida = QStringLiteral("Arquivo de chave de senhas inválido: ");
inline const QString ChaveNaoEncontrada = QStringLiteral("Arquivo de chave de senhas não encontrado: ");
inline const QString ChaveNaoGravada = QStringLiteral("Não foi possível gravar o arquivo de chave de senhas: ");
inline const QString ChaveLink =
    QStringLiteral("Arquivo de chave de senhas recusado: é um link simbólico, e a chave deve ser o próprio arquivo: ");
inline const QString ChaveDeOutroUsuario =
    QStringLiteral("Arquivo de chave de senhas recusado: pertence a outro usuário: ");
inline const QString ChaveAbertaAOutros = QStringLiteral(
    "Arquivo de chave de senhas recusado: outros usuários têm permissão sobre ele (deixe-o só para o dono, "
    "com chmod 600): ");
// There is no line break at the end, so what comes next stays on the prompt's line.
inline const QString PedidoSenha = QStringLiteral("Senha: ");
inline const QString SenhaProtegidaInvalida =
    QStringLiteral("Senha protegida inválida ou gravada com outra chave.");

// Our own: a look-up's key that does not fit its caller's field.
inline QString codigoMaiorQueOCampo(const QString& code, int width) {
    // Nothing is measured here; the caller has already compared the lengths. A width of 6 gives
    // "tem mais de 6 caracteres".
    return QStringLiteral("O código \"%1\" tem mais de %2 caracteres e não cabe no campo.").arg(code).arg(width);
}

// The parameters form.
inline const QString ParametrosNaoEncontrados = QStringLiteral("Arquivo de Parâmetros não encontrado");
inline const QString TipoDocumentoNaoEncontrado = QStringLiteral("Atenção !  Tipo de Documento não encontrado");

// The schema-upgrade form.
inline const QString FimDaVerificacao = QStringLiteral("Fim da Verificação");
// Our own: what the counters alone do not tell.
inline QString falhaVerificacao(const QString& statement, const QString& message) {
    // Both values go in with one arg call, so a percent sign inside the SQL or the server's
    // message is not taken for a placeholder. The message starts a second line, indented by four
    // blanks.
    return QStringLiteral("FALHA: %1\n    %2").arg(statement, message);
}
inline QString naoAplicavel(const QString& server, const QString& statement) {
    // One arg call here too, for the same reason: the statement may hold percent signs of its own.
    return QStringLiteral("NÃO APLICÁVEL em %1: %2").arg(server, statement);
}

}  // namespace ShellMessages
