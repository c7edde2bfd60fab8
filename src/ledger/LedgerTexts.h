#pragma once

#include <QString>

// The posting rule's fixed texts, byte for byte as the users know them.
namespace vkd::ledger::texts {

inline const QString mesNaoAberto = QStringLiteral("Atenção !  Mes não encontra-se aberto");
inline const QString retroativoNaoPermitido = QStringLiteral(
    "Atenção !  De acordo com parâmetros estabelecidos, não é permitido lançamentos retroativos");

// A reversal whose movement another user removed (or changed) since it was
// loaded: nothing is subtracted.
inline const QString lancamentoNaoExiste = QStringLiteral("Atenção !  Lançamento não existe mais. Nada foi estornado.");
// A movement the accounting module took over (M_INTEG "S") is not reversed.
inline const QString documentoIntegrado = QStringLiteral("Documento já integrado na Contabilidade");

// An instalment another user paid, removed or changed since the form loaded
// it: the write acts only on what its user was shown.
inline const QString jaBaixadoPorOutro =
    QStringLiteral("Atenção !  Documento já baixado por outro usuário. Nada foi gravado.");
inline const QString naoExisteMaisBaixa =
    QStringLiteral("Atenção !  Documento não existe mais (excluído por outro usuário). Nada foi gravado.");
inline const QString alteradoPorOutro =
    QStringLiteral("Atenção !  Documento alterado por outro usuário desde que foi carregado. Nada foi gravado.");

// What keeps an instalment from being paid (PaymentBars.h): a bill that
// replaced it, a net value not above zero (the settlement's own text), a
// cheque that is not cancelled, a bordereau.
inline QString documentoSubstituido(const QString& bill) {
    return QStringLiteral("Atenção !  Documento substituído pelo documento ") + bill +
           QStringLiteral(": pague o documento que o substitui.");
}
inline const QString indiqueValor = QStringLiteral("Indique o valor do documento.");
inline QString documentoNoutroCheque(const QString& cheque) {
    return QStringLiteral("Este documento já está no cheque ") + cheque + QStringLiteral(" !");
}
inline const QString documentoEmBordero = QStringLiteral("Este documento já está em um borderô !");

// A row another user wrote at the same key at the same moment, when the
// path has no text of its own for it (KeyClash.h).
inline const QString gravadoAoMesmoTempo =
    QStringLiteral("Atenção !  Outro usuário gravou este mesmo registro ao mesmo tempo. Nada foi gravado.");

inline const QString dataInvalida = QStringLiteral("Atenção !  Data do lançamento inválida");

inline const QString saldoForaDoLimite = QStringLiteral("Saldo do mês fora do limite dos valores");

// A day column that its postings would take beyond what every server stores:
// `limitText` is the money fields' text of the limit, `day` "dd/mm/yyyy".
inline QString diaForaDoLimite(const QString& limitText, const QString& day, const QString& bank) {
    return limitText + QStringLiteral(" O dia ") + day + QStringLiteral(" do banco ") + bank +
           QStringLiteral(" passaria dele. Nada foi gravado.");
}

// Moving a date that is no working day: "Dia " + date + what it is + CR LF
// + the question.
inline const QString proximoDiaUtil = QStringLiteral("Transferir para o próximo dia útil ?");
inline const QString eDomingo = QStringLiteral(" é um DOMINGO.");
inline const QString eSabado = QStringLiteral(" é um SÁBADO.");
inline const QString eFeriado = QStringLiteral(" é um FERIADO.");
inline QString perguntaDiaUtil(const QString& date, const QString& what) {
    return QStringLiteral("Dia ") + date + what + QStringLiteral("\r\n") + proximoDiaUtil;
}

}  // namespace vkd::ledger::texts
