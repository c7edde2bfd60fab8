#pragma once

#include <QString>

// The cheque forms' fixed texts, byte for byte as the users know them.
namespace vkd::treasury::texts {

inline const QString tituloCheque = QStringLiteral("Cadastro de Cheque Pagamentos");
inline const QString tituloCheque2 = QStringLiteral("Consulta dos Cheques Emitidos");
inline const QString chequeCancelado = QStringLiteral("Cheque encontra-se cancelado");
inline const QString fornecedorNaoEncontrado = QStringLiteral("Atenção ! Fornecedor não encontrado");
inline const QString documentoJaAnexado = QStringLiteral("Documento já anexado a este cheque !");
inline const QString documentoNaoEncontrado = QStringLiteral("Documento não encontrado !");
inline const QString documentoJaPago = QStringLiteral("Este documento já encontra-se pago !");
// An instalment another cheque (or a bordereau) already holds.
inline QString documentoNoutroCheque(const QString& cheque) {
    return QStringLiteral("Este documento já está no cheque ") + cheque + QStringLiteral(" !");
}
inline const QString documentoEmBordero = QStringLiteral("Este documento já está em um borderô !");
inline const QString informeValorCheque = QStringLiteral("Informe o Valor do Cheque");
inline const QString informeDataCheque = QStringLiteral("Informe a Data de Emissão do Cheque");
inline const QString mesNaoAberto = QStringLiteral("Atenção !  Mes não encontra-se aberto");
inline const QString chequeNaoExiste = QStringLiteral("Atenção !  Cheque não existe mais ou já foi cancelado.");
inline const QString proximoDiaUtil = QStringLiteral("Transferir para o próximo dia útil ?");
inline const QString eDomingo = QStringLiteral(" é um DOMINGO.");
inline const QString eSabado = QStringLiteral(" é um SÁBADO.");
inline const QString eFeriado = QStringLiteral(" é um FERIADO.");
// "Dia " + date + what it is + CR LF + the question.
inline QString perguntaDiaUtil(const QString& date, const QString& what) {
    return QStringLiteral("Dia ") + date + what + QStringLiteral("\r\n") + proximoDiaUtil;
}

}  // namespace vkd::treasury::texts
