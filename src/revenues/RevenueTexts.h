#pragma once

#include <QString>

// The revenues' fixed texts, byte for byte as the users know them.
namespace vkd::revenues::texts {

// Daily movement summary.
inline const QString VodrikTitulo = QStringLiteral("Resumo de Movimentação Diário");
inline const QString DataIncoerente = QStringLiteral("Data incoerente.");
inline const QString FimProcessamento = QStringLiteral("Fim do Processamento");
// Another user stored the day's total since the day editor showed it, or
// at the same moment: that user's total stays. `day` "dd/mm/yyyy", `value`
// as the month grid shows it.
inline QString totalGravadoPorOutro(const QString& day, const QString& value) {
    return QStringLiteral("Atenção !  Outro usuário gravou o valor do dia ") + day + QStringLiteral(" (") + value +
           QStringLiteral(") desde que ele foi mostrado. Nada foi gravado.");
}
// Another user processing the same day at the same moment.
inline QString diaProcessadoAoMesmoTempo(const QString& day) {
    return QStringLiteral("Atenção !  O dia ") + day +
           QStringLiteral(" foi processado por outro usuário ao mesmo tempo. Nada foi gravado.");
}
inline const QString UsuarioMalvre = QStringLiteral("MALVRE");
inline const QString TipoBilhete = QStringLiteral("E");
inline const QString TipoNota = QStringLiteral("F");

// Reports.
inline const QString ResumoTitulo = QStringLiteral("Resumo de Movimentação Diário");
inline const QString LivroTitulo = QStringLiteral("Livro de Registro de Saídas");
inline const QString LivroCabecalho = QStringLiteral("LIVRO DE REGISTRO DE SAÍDAS Nº ");
inline const QString ATransportar = QStringLiteral("À TRANSPORTAR");
inline const QString Total = QStringLiteral("TOTAL");
inline const QString IndiqueLivro = QStringLiteral("Indique o Número do Livro de Saída");
inline const QString IndiquePagina = QStringLiteral("Indique o Número da primeira página do Livro de Saída");
inline const QString TermoAbertura = QStringLiteral("Termo de Abertura");
inline const QString TermoEncerramento = QStringLiteral("Termo de Encerramento");

// Revenue entry, integration and apportionment.
inline const QString tituloReceitas = QStringLiteral("Receitas Previstas");
inline const QString tituloReceita2 = QStringLiteral("Digitação de Receitas");
inline const QString tituloOutras = QStringLiteral("Digitação de Outras Receitas");
inline const QString tituloRec = QStringLiteral("Integração da Receita");
inline const QString tituloRateio = QStringLiteral("Rateio da Receita entre Linhas");

inline const QString clienteNaoEncontrado = QStringLiteral("Atenção !  Cliente não encontrado");
inline const QString naoContaReceita = QStringLiteral("Conta não encontrada ou não é uma conta de Receita");
inline const QString contaNaoEncontrada = QStringLiteral("Atenção !  Conta não encontrada");
inline const QString contaNaoPermite = QStringLiteral("Atenção !  Conta não permite lançamentos");
inline const QString contaAtualizaSaldo = QStringLiteral("Atenção !  Conta atualiza Saldo Bancário");

// "Linha " + code + " não associada a Conta de Receita"
inline QString linhaSemConta(const QString& line) {
    return QStringLiteral("Linha ") + line + QStringLiteral(" não associada a Conta de Receita");
}

// An integration that would book an account twice on its date: refused
// before anything is written.
inline QString contaJaIntegrada(const QString& account) {
    return QStringLiteral("Atenção !  A conta ") + account +
           QStringLiteral(" já tem Receita lançada nesta data. Nada foi gravado.");
}
// Typed revenue whose account and document the date already holds (typed,
// integrated or imported from the ticket office).
inline const QString receitaJaLancada =
    QStringLiteral("Atenção !  Conta e documento já têm Receita lançada nesta data. Nada foi gravado.");
// A typed revenue row another user changed, removed or typed since the
// list was read: left as that user left it, named.
inline QString lancamentoDaReceita(const QString& account, const QString& document) {
    return QStringLiteral("Atenção !  Lançamento da conta ") + account.trimmed() + QStringLiteral(", documento ") +
           document.trimmed() + QLatin1Char(',');
}
inline QString receitaAlteradaNaLista(const QString& account, const QString& document) {
    return lancamentoDaReceita(account, document) +
           QStringLiteral(" alterado por outro usuário desde que a lista foi lida: não foi excluído.");
}
inline QString receitaIncluidaNaLista(const QString& account, const QString& document) {
    return lancamentoDaReceita(account, document) +
           QStringLiteral(" incluído por outro usuário desde que a lista foi lida: não foi excluído.");
}
inline QString receitaExcluidaNaLista(const QString& account, const QString& document) {
    return lancamentoDaReceita(account, document) +
           QStringLiteral(" não existe mais (excluído por outro usuário). Nada foi excluído.");
}
inline QString diferencaNaMontagem(const QString& account) {
    return QStringLiteral("Atenção !  A conta de diferença ") + account +
           QStringLiteral(" já está entre as contas da Receita montada. Nada foi gravado.");
}

inline const QString percentualInvalido = QStringLiteral("Atenção !  O percentual deve estar entre 0 e 100");

// 1 = Sunday.
inline const QString diasDaSemana[7] = {QStringLiteral("Domingo"),      QStringLiteral("Segunda-feira"),
                                        QStringLiteral("Terça-feira"),  QStringLiteral("Quarta-feira"),
                                        QStringLiteral("Quinta-feira"), QStringLiteral("Sexta-feira"),
                                        QStringLiteral("Sábado")};

}  // namespace vkd::revenues::texts
