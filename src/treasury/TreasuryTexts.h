#pragma once

#include <QString>

// The treasury's fixed texts, byte for byte as the users know them.
namespace vkd::treasury::texts {

inline const QString mesNaoAberto = QStringLiteral("Atenção !  Mes não encontra-se aberto");
inline const QString retroativoNaoPermitido = QStringLiteral(
    "Atenção !  De acordo com parâmetros estabelecidos, não é permitido lançamentos retroativos");

// A reversal whose movement another user removed (or changed) since it was
// loaded: nothing is subtracted.
inline const QString lancamentoNaoExiste = QStringLiteral("Atenção !  Lançamento não existe mais. Nada foi estornado.");
inline const QString dataInvalida = QStringLiteral("Atenção !  Data do lançamento inválida");
// Month opening and closing.
inline const QString mesIncoerente = QStringLiteral("Mês incoerente");
inline const QString aberturaOk = QStringLiteral("ok");
inline const QString situacaoAberto = QStringLiteral("ABERTO");
inline const QString situacaoFechado = QStringLiteral("FECHADO");

inline const QString saldoForaDoLimite = QStringLiteral("Saldo do mês fora do limite dos valores");

}  // namespace vkd::treasury::texts
