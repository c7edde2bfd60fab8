#pragma once

// Process-wide log-in state, print settings, typed constants and the shared
// routines every form calls. Start-up and the log-in fill the variables;
// everything runs on the one GUI thread, so nothing here is locked.

#include "platform/core/Money.h"
#include "shell/FixedText.h"

#include <QString>
#include <array>
#include <stdexcept>

namespace vkd {

struct TextFileContent;

// A text that should have been a number (or a month, or an amount to word).
// The application's error handler shows its message.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace vkd

// --- Log-in state ---------------------------------------------------------
extern vkd::FixedText empresa_atual;           // 3: current company; three blanks after log-off
extern vkd::FixedText nome_empresa;            // 40: its name, blank-padded to 40
extern vkd::FixedText empresa_cadastros;       // 3: registry company (banks, balances, months, clients)
extern vkd::FixedText plano_contas;            // 3: accounting plan of the company
extern vkd::FixedText almox_atual;             // 3: current warehouse
extern vkd::FixedText usuario_atual;           // 10: logged user
extern vkd::FixedText senha_usuario;           // 10: held only between the user step and the log-in
extern vkd::FixedText direitos_usuario;        // 160: one character per menu position
extern vkd::FixedText origem_consulta;         // 1: caller letter of a look-up; "Z" from the menu
extern vkd::FixedText origem_documento;        // 1: caller letter of the document form
extern vkd::FixedText mascara_fornecedor;      // 12: edit mask of supplier and client codes
extern vkd::FixedText mascara_conta;           // 5: its length is that of module account codes
extern vkd::FixedText mascara_conta_contabil;  // 5: its length is that of accounting account codes

// --- Settings from the configuration file (start values until it is read) --
extern vkd::FixedText mascara_data_gravacao;  // 11: "dd/mm/yyyy"
extern QString pasta_sistema;                 // the program's folder, whole; text reports go here
extern QString rota_impressao;               // "PRN", a path or a CUPS queue; whole, a cut path would print elsewhere
extern vkd::FixedText tipo_impressora;        // 1: "1" raw text to the route, else the page printer
extern int linhas_por_pagina;                 // 56
extern vkd::FixedText salto_de_pagina;        // 5: a form feed; the page-break line of text reports
extern int margem_esquerda;                   // 0; read, used by nothing
extern vkd::FixedText impressao_normal;       // 30: printer codes for normal pitch
extern vkd::FixedText impressao_condensado;   // 30: printer codes for condensed pitch
extern vkd::FixedText imprimir_cheque;        // 1: "S"; "N" makes the cheque forms skip printing
extern vkd::FixedText valor_cheque;           // 1: "N"; read, used by nothing
extern vkd::FixedText orientacao;             // 1: "R" portrait, else landscape; back to "R" after a page job
extern bool condensado;                       // set by a report: 7-point type on the page printer

// --- Work values handed between the trial-balance and revenue forms -------
extern vkd::Money valor_controle;
extern vkd::Money total_receita_mes;
extern vkd::Money total_previsto_mes;
extern vkd::Money total_receita_periodo;
extern vkd::Money total_previsto_periodo;

// --- Typed constants -------------------------------------------------------
extern const QString op_inclusao;   // "I"
extern const QString op_exclusao;   // "E"
extern const QString op_alteracao;  // "A"
extern const QString aspas;         // "'"
extern const QString nome_software;
// Number words of Valor_Extenso: unidades[n - 1] is the word for n (1 to 19),
// dezenas[t - 2] for the tens t (2 to 9), centenas[h - 1] for the hundreds h.
extern const std::array<QString, 19> unidades;
extern const std::array<QString, 8> dezenas;
extern const std::array<QString, 9> centenas;

// --- Shared routines -------------------------------------------------------

// Checks both CNPJ check digits, masked ("99.999.999/9999-99") or plain; a
// wrong number shows "Número de CNPJ inválido!" and gives false.
bool Valida_CNPJ(const QString& cnpj);

// Blanks removed, then "0" on the left up to n characters (n > 0) or on the
// right up to -n (n <= 0); never cut.
QString Zeros_Esquerda(const QString& texto, int n);

// Blank-padded on the right and cut to exactly n characters.
QString Completa_Espacos(const QString& texto, int n);

// Asks to confirm an insert (op_inclusao), change (op_alteracao) or delete
// (op_exclusao); true for OK.
bool Confirma_Operacao(const QString& operacao);

// A number as text rounded to four decimals (ties to even), then shown as
// "0.00" (half away from zero). Exact: no floating point on the way.
// Throws vkd::ConversionError for text that is not a number.
QString Arredonda_Valor(const QString& valor);

// "#,##0.00", "#0.0" and "#0.00", blank-padded on the left to `largura`.
QString Formata_Valor(vkd::Money valor, int largura);
QString Formata_Valor_1(vkd::Money valor, int largura);
QString Formata_Valor_2(vkd::Money valor, int largura);

// The amount ("1234.56", as Arredonda_Valor gives it) in Portuguese words,
// upper case, with the currency names given, up to 999,999,999,999.99.
// Throws vkd::ConversionError for text that is not such an amount and
// std::out_of_range above the limit.
QString Valor_Extenso(const QString& valor, const QString& moeda_singular, const QString& moeda_plural);

// The month's name (1 to 12) blank-padded to 9; vkd::ConversionError otherwise.
QString Nome_Mes(const QString& mes);

// "dom" for 1 (Sunday) to "sab" for 7; std::out_of_range otherwise.
QString Dia_Semana(int dia);

// Prints a text report. With tipo_impressora "1" the file goes raw to
// rota_impressao and "Fim de impressão." is shown once it got there; else it
// is printed on the page printer (orientacao, condensado, salto_de_pagina)
// under the title, no line past the sheet's printable width, and orientacao
// returns to "R". A failure throws and shows no success.
void Imprime_Arquivo(const QString& arquivo, const QString& titulo);
// The same for a report as it was written: its bytes are what is printed,
// whatever has become of the file since.
void Imprime_Arquivo(const vkd::TextFileContent& arquivo, const QString& titulo);
