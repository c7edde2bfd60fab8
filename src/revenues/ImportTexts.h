/*
 * Holds the Portuguese messages of the ticket-office import and the receivables integration, as
 * constants and as small functions that put documents, banks, accounts, dates and counts into
 * them. Some texts are whole messages, while others are fragments that a second function closes. A
 * fragment therefore starts in lower case and carries no full stop, and a closing sentence such as
 * `nadaImportado` carries its own. Changing the ending of one text changes the sentences built
 * from it.
 */
#pragma once

#include <QDate>
#include <QString>

// The fixed texts of the ticket-office import and the receivables
// integration, byte for byte as the users know them.
namespace vkd::revenues::texts {

inline const QString tituloBilheteria =
    QStringLiteral("Importação do Sistema de Bilheteria para Disponibilidade Diária");
inline const QString tituloRecebiveis = QStringLiteral("Integração de Recebíveis");

inline const QString movimentoJaImportado = QStringLiteral("Movimento já importado !");
inline const QString importacaoSucesso = QStringLiteral("Importação realizada com sucesso !");
inline const QString exclusaoSucesso = QStringLiteral("Exclusão realizada com sucesso !");
inline const QString nadaAdmitido =
    QStringLiteral("Atenção !  Nenhuma linha do dia é admitida pelas bilheterias. Nada foi importado.");

// `nothingDone` is a complete sentence with its full stop, such as `nadaImportado` or
// `nadaExcluido`, so one warning can serve both the import and its undoing.
inline QString bilheteriaSemBanco(const QString& office, const QString& nothingDone) {
    return QStringLiteral("Atenção !  A bilheteria ") + office +
           QStringLiteral(" não tem banco cadastrado. ") + nothingDone;
}
inline const QString nadaImportado = QStringLiteral("Nada foi importado.");
inline const QString nadaExcluido = QStringLiteral("Nada foi excluído.");
// `why` is a fragment such as `linhaSemValor`, because the full stop is added here: document 123
// gives "Atenção !  Linha 123: sem valor. Nada foi importado."
inline QString linhaInvalida(const QString& document, const QString& why) {
    return QStringLiteral("Atenção !  Linha ") + document + QStringLiteral(": ") + why +
           QStringLiteral(". Nada foi importado.");
}
inline const QString linhaSemValor = QStringLiteral("sem valor");
inline const QString linhaValorNegativo = QStringLiteral("valor negativo");
inline const QString linhaBilheteriaInvalida = QStringLiteral("código de bilheteria inválido");
// Reads `nadaExcluido` when called, so it must not be used to initialise a global in another
// source file, where that constant may not be built yet.
inline QString depositoSemRegistro(const QString& document) {
    return QStringLiteral("Atenção !  O lançamento ") + document +
           QStringLiteral(" não tem registro do banco em que a importação o lançou. ") + nadaExcluido;
}
// Shows the month and year only, because the sentence speaks of a balance by month; the day in
// `date` is dropped.
inline QString bancoSemSaldo(const QString& bank, const QDate& date) {
    return QStringLiteral("Atenção !  O banco ") + bank + QStringLiteral(" não tem saldo em ") +
           date.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" de onde estornar a importação. ") + nadaExcluido;
}

// The receivables' counts, after the success text or in its place.
inline QString recebiveisIncluidos(int written, int already, int incomplete) {
    return QStringLiteral("Gravados: %1   Já integrados: %2   Sem banco ou conta: %3")
        .arg(written)
        .arg(already)
        .arg(incomplete);
}
inline QString recebiveisExcluidos(int removed, int absent, int incomplete) {
    return QStringLiteral("Excluídos: %1   Não integrados: %2   Sem banco ou conta: %3")
        .arg(removed)
        .arg(absent)
        .arg(incomplete);
}
// A message that stands alone, unlike `nadaFoiGravado`, which is the short sentence to append to
// another warning.
inline const QString nadaGravado = QStringLiteral("Atenção !  Nenhum recebimento foi gravado.");

// A receipt the inclusion leaves out, one line each after the counts.
inline QString recebivelRecusado(const QString& document, const QString& why) {
    return QStringLiteral("Recusado ") + document + QStringLiteral(": ") + why;
}
inline QString contaDeSaida(const QString& account) {
    return QStringLiteral("a conta ") + account + QStringLiteral(" é de saída, não recebe depósitos");
}
inline QString contaForaDoPlano(const QString& account) {
    return QStringLiteral("a conta ") + account + QStringLiteral(" não está no plano de contas");
}
inline QString contaDeTransferencia(const QString& account) {
    return QStringLiteral("a conta ") + account + QStringLiteral(" é de transferências e cheques, não recebe depósitos");
}
// Names both documents, since either one may be the one found in the bank's movement; the text
// does not say which.
inline QString documentosOcupados(const QString& own, const QString& other, const QString& bank, const QDate& date) {
    return QStringLiteral("os documentos ") + own + QStringLiteral(" e ") + other +
           QStringLiteral(" já estão no movimento do banco ") + bank + QStringLiteral(" em ") +
           date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A record of an inclusion whose movement the book no longer holds as it
// was posted, one line each after the counts.
inline QString lancamentoIntegrado(const QDate& date, const QString& bank) {
    return QStringLiteral("o lançamento integrado em ") + date.toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" no banco ") + bank;
}
inline QString lancamentoComOutroValor(const QDate& date, const QString& bank) {
    return lancamentoIntegrado(date, bank) + QStringLiteral(" tem outro valor");
}
// Words the case where the movement left its recorded account and several others match it, so it
// cannot be told which one it is.
inline QString lancamentoEmOutrasContas(const QDate& date, const QString& bank) {
    return lancamentoIntegrado(date, bank) + QStringLiteral(" foi reclassificado e há mais de um igual em outras contas");
}
// Says that the movement was missing and has been posted again, so it is true only once that
// posting has succeeded.
inline QString recebivelRelancado(const QString& document, const QDate& date, const QString& bank) {
    return QStringLiteral("Lançado novamente ") + document + QStringLiteral(": ") + lancamentoIntegrado(date, bank) +
           QStringLiteral(" não existia mais");
}
// Says that the record has been taken out as well, so it fits only after the removal succeeded.
inline QString recebivelSemLancamento(const QString& document, const QDate& date, const QString& bank) {
    return QStringLiteral("Sem lançamento ") + document + QStringLiteral(": ") + lancamentoIntegrado(date, bank) +
           QStringLiteral(" não existe mais; o registro da integração foi retirado");
}
inline const QString nadaFoiGravado = QStringLiteral("Nada foi gravado.");
// The server gave the inclusion or exclusion up for another user's at the
// same moment.
inline QString gravacaoSimultanea(const QString& nothingDone) {
    return QStringLiteral("Atenção !  Outro usuário gravava os mesmos lançamentos ao mesmo tempo. ") + nothingDone +
           QStringLiteral(" Tente novamente.");
}
inline const QString nadaExcluidoRecebiveis = QStringLiteral("Atenção !  Nenhum recebimento foi excluído.");

}  // namespace vkd::revenues::texts
