/*
 * Keeps the wording and the lookup codes of the statements in one place, as inline constants that
 * all including sources share. The codes at the top are matched against database values, while
 * those in `texts` are wording for reports and windows. Several texts are fragments whose leading
 * or trailing blanks separate them from what is joined to them. The accented literals depend on
 * the file being saved in the encoding the compiler reads it in.
 */
#pragma once

// The texts and fixed codes of the statements and charts, byte for byte.

#include "masterdata/PseudoAccounts.h"

#include <QString>

namespace vkd::statements {

// Codes the statements read by.
inline const QString kChartCompany = QStringLiteral("001");  // the chart of accounts is kept under it
// References, not copies: a change of the pseudo-account codes reaches the statements without an
// edit here. The trial balance reads bind both codes to keep transfers out of their sums and
// account lists.
inline const QString& kTransferIn = masterdata::pseudo_account::kTransferReceiving;  // a transfer's sides
inline const QString& kTransferOut = masterdata::pseudo_account::kTransferPaying;
// Kept as text because C_TIPO is read as text.
inline const QString kExpenseType = QStringLiteral("3");     // C_TIPO of an expense account

namespace texts {

// Analytic account report.
inline const QString AnaliticoCaption = QStringLiteral("Relatório Analítico de Contas");
inline const QString AnaliticoTitulo = QStringLiteral("Analítico de Despesas");
// The closing blank is part of the text: it parts the prefix from the word that follows. The same
// holds for "TOTAL DO GRUPO " further down.
inline const QString AnaliticoSubtitulo = QStringLiteral("ANALÍTICO POR CONTA DE ");
inline const QString AnaliticoTituloTexto = QStringLiteral("ANALITICO POR CONTA (DESPESAS)");
// The blanks set the columns: BAN starts at offset 11, DOCUMENTO at 15 and DESCRICAO at 26,
// counting from 0. If a word changes length, the blanks after it must make up the difference, or
// the later heads move off their columns.
inline const QString AnaliticoColunas =
    QStringLiteral("DATA       BAN DOCUMENTO  DESCRICAO                                        VALOR");
inline const QString TotalConta = QStringLiteral("Total desta Conta");
inline const QString TotalGrupoTexto = QStringLiteral("Total deste Grupo");
inline const QString TotalGeralTexto = QStringLiteral("Total Geral");
inline const QString TotalDoGrupo = QStringLiteral("TOTAL DO GRUPO ");
inline const QString ContasDeReceita = QStringLiteral("Contas de Receita");
// The two account captions and the combined one below are separate whole texts; none is built from
// the others, so a change of wording has to be made in each.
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
// Blank at both ends, since it stands between two parts: "Todas as Contas", this text and a date
// read as one sentence. "Da Conta " has only a closing blank because it opens the line.
inline const QString NoPeriodoDe = QStringLiteral(" no Período de ");
inline const QString ReceitasNoPeriodo = QStringLiteral("Receitas no Período de ");
inline const QString DespesasNoPeriodo = QStringLiteral("Despesas no Período de ");
inline const QString Rodape = QStringLiteral("Tralvin Software Ltda");

// Monthly trial balance.
inline const QString BalanceteCaption = QStringLiteral("Balancete Mensal");
// Title given to the report of each trial balance page, whereas BalanceteCaption above names the
// composite job that holds the pages.
inline const QString BalanceteRelat = QStringLiteral("Receitas e Despesas");
inline const QString UltimoDiaDoMes = QStringLiteral("Indique o última dia do mês de Competência");
inline const QString Layout1 = QStringLiteral("Layout 1");
inline const QString Layout2 = QStringLiteral("Layout 2");
inline const QString Layout2019 = QStringLiteral("Layout 2 (2019)");
inline const QString AgrupaBancos = QStringLiteral("Agrupa Bancos");
inline const QString EmiteDemonstrativo = QStringLiteral("Emite Demonstrativo Quovantila");
inline const QString EmissaoNormal = QStringLiteral("Emissão Normal");
inline const QString NaoEmite = QStringLiteral("Não Emite");
inline const QString Demonstrativo = QStringLiteral("TORVAL MINEO");  // the company word of the statement page
// Spaced lettering, with one blank between letters and three between words; a search for the plain
// words does not find it.
inline const QString ReceitasEDespesas = QStringLiteral("R E C E I T A S   E   D E S P E S A S");
inline const QString ValoresEmMil = QStringLiteral("(valores em mil R$)");
inline const QString Disponibilidade = QStringLiteral("Disponibilidade");
inline const QString IndicEcon = QStringLiteral("Indic. Econ.");
inline const QString Inflacao = QStringLiteral("Inflação");
inline const QString Total = QStringLiteral("Total");
inline const QString ReceitasOperacionais = QStringLiteral("RECEITAS OPERACIONAIS");
inline const QString DespesasOperacionais = QStringLiteral("DESPESAS OPERACIONAIS");
inline const QString BalanceteMes = QStringLiteral("Mês");
// Together with "Mês" this heads a block of three columns. "Real" and "Orçado" are printed once
// under each of the two, next to a "%" that is written in the page code itself.
inline const QString BalanceteAcumulado = QStringLiteral("Acumulado");
inline const QString BalanceteReal = QStringLiteral("Real");
inline const QString BalanceteOrcado = QStringLiteral("Orçado");
// Close to "RECEITAS OPERACIONAIS" above and "RECEITA OPERACIONAL" below, but the three differ in
// case or number and are not interchangeable.
inline const QString ReceitaOperacional = QStringLiteral("Receita Operacional");
inline const QString ReceitaNaoOperacional = QStringLiteral("Receita não Operacional");
inline const QString Totais = QStringLiteral("T O T A I S");
// The "(*)" is part of the text. ResultadoOperacionalSemNota has the same words without the mark,
// so the choice of constant decides whether it is printed.
inline const QString ResultadoOperacional = QStringLiteral("RESULTADO OPERACIONAL (*)");
inline const QString ResultadoLiquido = QStringLiteral("RESULTADO LÍQUIDO");
inline const QString ResultadoFinal = QStringLiteral("RESULTADO FINAL");
inline const QString Resultado = QStringLiteral("RESULTADO");
// Layout 2 pages.
inline const QString Posicao = QStringLiteral("POSIÇÃO");
inline const QString SaldoInicial = QStringLiteral("Saldo Inicial");
inline const QString SaldoFinal = QStringLiteral("Saldo Final");
inline const QString ReceitaNoMes = QStringLiteral("RECEITA NO MÊS");
// The "(-)" here and the "(+)" in the next caption are only printed; changing them alters no
// figure.
inline const QString NaoRecebidoNoMes = QStringLiteral("Não Recebido n/mês (-)");
inline const QString RecebimentosAnteriores = QStringLiteral("Recebimentos Anteriores (+)");
inline const QString SaldoConciliado = QStringLiteral("SALDO CONCILIADO");
inline const QString GrupoOperacional = QStringLiteral("RECEITA OPERACIONAL");
inline const QString GrupoFinanceiro = QStringLiteral("RECEITA (FINANCEIRA)");
inline const QString GrupoNaoOperacional = QStringLiteral("RECEITA NÃO OPERACIONAL");
inline const QString TotalDaReceita = QStringLiteral("TOTAL DA RECEITA");
inline const QString ResultadoOperacionalSemNota = QStringLiteral("RESULTADO OPERACIONAL");
// Statement page.
inline const QString DemonstrativoTitulo = QStringLiteral("DEMONSTRATIVO QUOVANTILA");
inline const QString ColunaMais = QStringLiteral("( + )");
inline const QString ColunaMenos = QStringLiteral("( - )");
inline const QString ColunaSaldo = QStringLiteral("SALDO");
// Indicator and index names beside the first four banks.
inline const QString IndicatorNames[4] = {QStringLiteral("Over"), QStringLiteral("CDI"), QStringLiteral("CDB"),
                                          QStringLiteral("Cambio")};
// Indexes 0 to 3 only. The indicator reads fill five inflation values per day, so a loop over
// those values must stop before the fifth when it takes names from here.
inline const QString InflationNames[4] = {QStringLiteral("IPC - Fipe"), QStringLiteral("INPC - Ibge"),
                                          QStringLiteral("IGP-DI - FGV"), QStringLiteral("IGP-M - FGV")};

}  // namespace texts

}  // namespace vkd::statements
