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
inline const QString dataInvalida = QStringLiteral("Atenção !  Data do lançamento inválida");

inline const QString saldoForaDoLimite = QStringLiteral("Saldo do mês fora do limite dos valores");

}  // namespace vkd::ledger::texts
