#pragma once

// The texts and fixed codes of the statements and charts, byte for byte.

#include <QString>

namespace vkd::statements {

// Codes the statements read by.
inline const QString kChartCompany = QStringLiteral("001");  // the chart of accounts is kept under it
inline const QString kTransferIn = QStringLiteral("000T");   // pseudo-accounts of a transfer
inline const QString kTransferOut = QStringLiteral("999T");
inline const QString kExpenseType = QStringLiteral("3");     // C_TIPO of an expense account

namespace texts {

// Analytic account report.
inline const QString AnaliticoCaption = QStringLiteral("Relatório Analítico de Contas");
inline const QString AnaliticoTitulo = QStringLiteral("Analítico de Despesas");
inline const QString AnaliticoSubtitulo = QStringLiteral("ANALÍTICO POR CONTA DE ");
inline const QString AnaliticoTituloTexto = QStringLiteral("ANALITICO POR CONTA (DESPESAS)");
inline const QString AnaliticoColunas =
    QStringLiteral("DATA       BAN DOCUMENTO  DESCRICAO                                        VALOR");
inline const QString TotalConta = QStringLiteral("Total desta Conta");
inline const QString TotalGrupoTexto = QStringLiteral("Total deste Grupo");
inline const QString TotalGeralTexto = QStringLiteral("Total Geral");
inline const QString TotalDoGrupo = QStringLiteral("TOTAL DO GRUPO ");
inline const QString ContasDeReceita = QStringLiteral("Contas de Receita");
inline const QString ContasDeDespesa = QStringLiteral("Contas de Despesa");
inline const QString ContasDeReceitaEDespesa = QStringLiteral("Contas de Receita e Despesa");
inline const QString ConsultaConta = QStringLiteral("Consulta Conta");
inline const QString ConsultaFornecedor = QStringLiteral("Consulta Fornecedor");

// Charts.
inline const QString GraficoPagamentosCaption = QStringLiteral("Gráfico de Pagamentos Efetuados por Período");
inline const QString GraficoContasCaption = QStringLiteral("Gráfico do Movimento Quovantila por Conta");
inline const QString ConsultaPagamentosCaption = QStringLiteral("Consulta de Pagamentos Efetuados");
inline const QString PagamentosPorPeriodo = QStringLiteral("PAGAMENTOS EFETUADOS POR PERÍODO");
inline const QString MovimentoPorConta = QStringLiteral("MOVIMENTO QUOVANTILA POR CONTA");
inline const QString DaConta = QStringLiteral("Da Conta ");
inline const QString TodasAsContas = QStringLiteral("Todas as Contas");
inline const QString NoPeriodoDe = QStringLiteral(" no Período de ");
inline const QString ReceitasNoPeriodo = QStringLiteral("Receitas no Período de ");
inline const QString DespesasNoPeriodo = QStringLiteral("Despesas no Período de ");
inline const QString Rodape = QStringLiteral("Tralvin Software Ltda");

}  // namespace texts

}  // namespace vkd::statements
