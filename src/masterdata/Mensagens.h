#pragma once

// The texts that the master-data forms show, byte for byte.

#include <QString>

namespace vkd::masterdata::msg {

inline const QString PlanoNaoEncontrado = QStringLiteral("Plano de Contas não encontrado !");
inline const QString ContaNaoEncontrada = QStringLiteral("Conta Contabil não encontrada");
inline const QString ContaNaoAnalitica = QStringLiteral("Conta Contabil não é uma conta analítica");
inline const QString ContaNaoPermiteLancamento = QStringLiteral("Conta Contabil não permite Lançamento");
inline const QString AssociacaoRealizada = QStringLiteral("Associação realizada com sucesso !");
inline const QString DefinaAgrupador = QStringLiteral("Defina um Agrupador para essa conta");
inline const QString IndiqueClassificacao = QStringLiteral("Indique a classificação do Tipo de Documento");

// Our own, where the original let the database refuse or lost data.
inline QString codigoMaiorQueOCampo(const QString& code, int width) {
    return QStringLiteral("O código \"%1\" tem mais de %2 caracteres e não cabe no campo.").arg(code).arg(width);
}
inline const QString RegistroNaoExisteMais =
    QStringLiteral("O registro não existe mais (foi excluído por outro usuário). Nada foi gravado.");

}  // namespace vkd::masterdata::msg
