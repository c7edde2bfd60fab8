#pragma once

// The texts and fixed codes of the bank statement, byte for byte.

#include <QDate>
#include <QString>

namespace vkd::reports::extrato {

// Codes the statement reads by.
inline const QString kChartCompany = QStringLiteral("001");  // the chart of accounts is kept under it
inline const QString kExpenseType = QStringLiteral("3");     // C_TIPO of a debit
inline const QString kPending = QStringLiteral("0");         // M_STA
inline const QString kReconciled = QStringLiteral("1");
inline const QString kReturned = QStringLiteral("2");
inline const QString kCancelled = QStringLiteral("3");
// The company whose layout 1 carries its reconciliation totals from this
// date on.
inline const QString kCarriesTotals = QStringLiteral("QUENDARA");
inline const QDate kTotalsFrom{2015, 3, 1};

namespace texts {

inline const QString Caption = QStringLiteral("Emissão de Extrato Bancário");
inline const QString ConsultaBanco = QStringLiteral("Consulta Banco");
inline const QString BancoNaoEncontrado = QStringLiteral("Atenção !  Banco não encontrado");
inline const QString Banco = QStringLiteral("Banco:");
inline const QString Periodo = QStringLiteral(" Período (Emissão) ");
inline const QString DataInicial = QStringLiteral("Data Inicial:");
inline const QString DataFinal = QStringLiteral("Data Final:");
inline const QString SaldoACadaData = QStringLiteral("Saldo a cada data");
inline const QString SomenteConciliado = QStringLiteral("Somente Movimento Conciliado");
inline const QString Todos = QStringLiteral("Todos");
inline const QString Layout = QStringLiteral(" Layout ");
inline const QString Layout1 = QStringLiteral("Layout 1");
inline const QString Layout2 = QStringLiteral("Layout 2");

// The text report ".010".
inline const QString TituloTexto = QStringLiteral("EXTRATO BANCARIO - ");
inline const QString Colunas = QStringLiteral(
    "DATA        CHEQUE  SIT  DOCUMENTO   HISTORICO                                           CREDITO          "
    "DEBITO           SALDO");
inline const QString SaldoAnterior = QStringLiteral("Saldo Anterior");
inline const QString SaldoAteEstaData = QStringLiteral("Saldo ate esta data:");

// The graphic layouts.
inline const QString Titulo = QStringLiteral("Extrato Bancário");
inline const QString Subtitulo = QStringLiteral("Extrato Bancário - ");
inline const QString Saldo = QStringLiteral("SALDO");
inline const QString SaldoFinal = QStringLiteral("SALDO FINAL:");
inline const QString DepositosNaoConciliados = QStringLiteral("DEPOSITOS NÃO CONCILIADOS:");
inline const QString ChequesNaoConciliados = QStringLiteral("CHEQUES NÃO CONCILIADOS:");
inline const QString ChequesDevolvidos = QStringLiteral("CHEQUES DEVOLVIDOS:");
inline const QString ChequesCancelados = QStringLiteral("CHEQUES CANCELADOS:");
inline const QString SaldoBancario = QStringLiteral("SALDO BANCÁRIO:");

}  // namespace texts

}  // namespace vkd::reports::extrato
