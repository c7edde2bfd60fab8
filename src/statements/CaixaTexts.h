/*
 * Constants with no logic of their own: a few codes to compare against, and the Portuguese
 * captions and headings to show or print. QStringLiteral lays the characters out at compile time,
 * and inline leaves the program one object per name however many sources include the header. The
 * codes are text, so their leading zeros count: "047" does not equal "47".
 */
#pragma once

// The texts and fixed codes of the daily-availability report, byte for byte.

#include <QString>

namespace vkd::statements::caixa {

inline const QString kBank047 = QStringLiteral("047");      // left out of the expense accounts
inline const QString kAccount8000 = QStringLiteral("8000");  // likewise
inline const QString kFleetGrouper = QStringLiteral("01000");  // shows the day's fleet total
inline const QString kVelra = QStringLiteral("VELRA");
inline const QString kAlwaysShown[] = {QStringLiteral("001"), QStringLiteral("002")};

namespace texts {

inline const QString Caption = QStringLiteral("Relatório de Disponibilidade Diária");
inline const QString ReportTitle = QStringLiteral("Disponibilidade Diária");
// The blanks at either end, here and in the captions like it, belong to the text; trimming them
// changes what is shown.
inline const QString Competencia = QStringLiteral(" Competência ");
inline const QString DataEmissao = QStringLiteral("Data de Emissão:");
inline const QString ContasReceita = QStringLiteral(" Contas de Receita ");
inline const QString ContasDespesa = QStringLiteral(" Contas de Despesa ");
inline const QString SomenteSinteticas = QStringLiteral("Somente Sintéticas");
inline const QString Todas = QStringLiteral("Todas");
inline const QString AgrupadoresBancos = QStringLiteral(" Agrupadores de Bancos");
inline const QString AgrupaBancos = QStringLiteral("Agrupa Bancos");
inline const QString OrdemLancamentos = QStringLiteral(" Ordem dos Lançamentos ");
inline const QString PorContaDocumento = QStringLiteral("Por Conta e documento");
inline const QString PorDocumento = QStringLiteral("Por Documento");
inline const QString PorCheque = QStringLiteral("Por Cheque");
inline const QString PosicaoAcumulada = QStringLiteral("Posição Bancária Acumulada");
inline const QString CodigoFornecedor = QStringLiteral("Apresentar Código Fornecedor");
inline const QString RazaoSocialFornecedor = QStringLiteral("Apresentar Razão Social Fornecedor");

// This title and the next stop inside an open parenthesis: they are beginnings, and the text
// joined after them has to bring the closing one.
inline const QString TituloMovimentos = QStringLiteral("Disponibilidade Diária (Movimentação em ");
inline const QString TituloTransferencias = QStringLiteral("Disponibilidade Diária (Transferências Bancária em ");
inline const QString TituloPosicao = QStringLiteral("POSIÇÃO BANCÁRIA EM ");
inline const QString TituloDisponibilidade = QStringLiteral("DISPONIBILIDADE DIÁRIA");
inline const QString TituloReceita = QStringLiteral("MOVIMENTAÇÃO DA RECEITA EM  ");
inline const QString TituloDespesa = QStringLiteral("MOVIMENTAÇÃO DE DESPESAS EM ");
inline const QString Agencia = QStringLiteral("Agência:  ");
inline const QString ContaCorrente = QStringLiteral("C/C:   ");
inline const QString TotalBanco = QStringLiteral("Total deste Banco:");
// The next two names differ by case alone, so mixing them up still compiles and changes the
// letters shown.
inline const QString Totalizacao = QStringLiteral("Totalização");
inline const QString TOTALIZACAO = QStringLiteral("TOTALIZAÇÃO");

}  // namespace texts

}  // namespace vkd::statements::caixa
