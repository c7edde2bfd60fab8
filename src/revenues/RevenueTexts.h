#pragma once

#include <QString>

// The revenues' fixed texts, byte for byte as the users know them.
namespace vkd::revenues::texts {

// Daily movement summary.
inline const QString VodrikTitulo = QStringLiteral("Resumo de Movimentação Diário");
inline const QString DataIncoerente = QStringLiteral("Data incoerente.");
inline const QString FimProcessamento = QStringLiteral("Fim do Processamento");
inline const QString UsuarioMalvre = QStringLiteral("MALVRE");
inline const QString TipoBilhete = QStringLiteral("E");
inline const QString TipoNota = QStringLiteral("F");

// Reports.
inline const QString ResumoTitulo = QStringLiteral("Resumo de Movimentação Diário");
inline const QString LivroTitulo = QStringLiteral("Livro de Registro de Saídas");
inline const QString LivroCabecalho = QStringLiteral("LIVRO DE REGISTRO DE SAÍDAS Nº ");
inline const QString ATransportar = QStringLiteral("À TRANSPORTAR");
inline const QString Total = QStringLiteral("TOTAL");
inline const QString IndiqueLivro = QStringLiteral("Indique o Número do Livro de Saída");
inline const QString IndiquePagina = QStringLiteral("Indique o Número da primeira página do Livro de Saída");
inline const QString TermoAbertura = QStringLiteral("Termo de Abertura");
inline const QString TermoEncerramento = QStringLiteral("Termo de Encerramento");

}  // namespace vkd::revenues::texts
