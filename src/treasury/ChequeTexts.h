#pragma once

#include "ledger/LedgerTexts.h"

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
// An instalment another cheque already holds.
using ledger::texts::documentoNoutroCheque;
// The movement address of an instalment (date, bank, account, document,
// instalment) holds another supplier's movement: its payment cannot be booked.
inline QString lancamentoDeOutroFornecedor(const QString& document, int instalment) {
    return QStringLiteral("Atenção !  Já existe um lançamento de outro fornecedor com o documento ") + document +
           QStringLiteral(" parcela ") + QString::number(instalment) +
           QStringLiteral(" neste banco e data. Nada foi gravado.");
}
using ledger::texts::documentoEmBordero;
inline const QString informeValorCheque = QStringLiteral("Informe o Valor do Cheque");
inline const QString informeDataCheque = QStringLiteral("Informe a Data de Emissão do Cheque");
inline const QString mesNaoAberto = QStringLiteral("Atenção !  Mes não encontra-se aberto");
// Issued the largest number: there is no next one to propose.
inline QString semProximoCheque(const QString& number) {
    return QStringLiteral("Atenção !  Não há número de cheque depois de ") + number +
           QStringLiteral(". Informe o número do próximo cheque.");
}
// A cheque number another user issued on the bank since the form looked it
// up, or at the same moment.
inline QString chequeJaEmitido(const QString& number) {
    return QStringLiteral("Atenção !  O cheque ") + number.trimmed() +
           QStringLiteral(" já foi emitido neste banco por outro usuário. Nada foi gravado.");
}
inline const QString chequeNaoExiste = QStringLiteral("Atenção !  Cheque não existe mais ou já foi cancelado.");
// The business-day question, shared with the bordereau report.
using ledger::texts::eDomingo;
using ledger::texts::eFeriado;
using ledger::texts::eSabado;
using ledger::texts::perguntaDiaUtil;
using ledger::texts::proximoDiaUtil;

// The transfer and one-off cheques.
inline const QString tituloChequeT = QStringLiteral("Cadastro de Cheque Transferência");
inline const QString tituloChequeA = QStringLiteral("Cadastro de Cheque Avulso");
inline const QString naoChequeTransferencia = QStringLiteral("Este não é um cheque Transferência");
inline const QString bancoOrigemIgualDestino = QStringLiteral("Banco de origem igual a banco de destino");
inline const QString bancoDestinoNaoEncontrado = QStringLiteral("Atenção !  Banco de Destino não encontrado");
inline const QString informeBancoDestino = QStringLiteral("Informe o Banco de Destino");
inline const QString informeCodigoBanco = QStringLiteral("Informe o Código do Banco");
inline const QString informeNumeroCheque = QStringLiteral("Informe o Numero do Cheque");
inline const QString tituloCartaBanco = QStringLiteral("IMPRESSÃO DE CARTA AO BANCO");
// A transfer cheque whose number is already the document of a transfer of
// that date (of another drawn bank): the transfer could not be written.
inline QString transferenciaJaExiste(const QString& number, const QString& date) {
    return QStringLiteral("Já existe uma transferência com o documento ") + number + QStringLiteral(" em ") + date +
           QStringLiteral(". Informe outro número de cheque.");
}

}  // namespace vkd::treasury::texts
