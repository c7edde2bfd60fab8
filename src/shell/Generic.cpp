/*
 * Holds the process-wide state and settings and implements the shared checks, formatting and date
 * names. The variables carry their start values until other code assigns them, and each fixed text
 * cuts what it is given to the width set here. The CNPJ check builds on the zero-padding routine,
 * which guarantees enough characters to index. Wrong input is answered in different ways: a
 * message and false for a CNPJ, an exception for an unknown operation, month or weekday.
 */
#include "shell/Generic.h"

#include "platform/ui/MessageService.h"

#include <algorithm>

// The number in braces is the lasting width, not a value: assigning "1234" to a width of 3 stores
// "123".
vkd::FixedText empresa_atual{3};
vkd::FixedText nome_empresa{40};
vkd::FixedText empresa_cadastros{3};
vkd::FixedText plano_contas{3};
vkd::FixedText almox_atual{3};
vkd::FixedText usuario_atual{10};
vkd::FixedText senha_usuario{10};
vkd::FixedText direitos_usuario{160};
vkd::FixedText origem_consulta{1};
vkd::FixedText origem_documento{1};
vkd::FixedText mascara_fornecedor{12};
vkd::FixedText mascara_conta{5};
vkd::FixedText mascara_conta_contabil{5};

vkd::FixedText mascara_data_gravacao{11, QStringLiteral("dd/mm/yyyy")};
QString pasta_sistema;
QString rota_impressao = QStringLiteral("PRN");
vkd::FixedText tipo_impressora{1, QStringLiteral("1")};
int linhas_por_pagina = 56;
vkd::FixedText salto_de_pagina{5, QStringLiteral("\f")};
int margem_esquerda = 0;
vkd::FixedText impressao_normal{30};
vkd::FixedText impressao_condensado{30};
vkd::FixedText imprimir_cheque{1, QStringLiteral("S")};
vkd::FixedText valor_cheque{1, QStringLiteral("N")};
vkd::FixedText orientacao{1, QStringLiteral("R")};
bool condensado = false;

vkd::Money valor_controle;
vkd::Money total_receita_mes;
vkd::Money total_previsto_mes;
vkd::Money total_receita_periodo;
vkd::Money total_previsto_periodo;

// These constants are visible to other sources only because the header declares them extern; a
// const at namespace scope is otherwise private to its file.
const QString op_inclusao = QStringLiteral("I");
const QString op_exclusao = QStringLiteral("E");
const QString op_alteracao = QStringLiteral("A");
const QString aspas = QStringLiteral("'");
const QString nome_software = QStringLiteral("Tralvin Software");

const std::array<QString, 19> unidades = {
    QStringLiteral("UM"),       QStringLiteral("DOIS"),      QStringLiteral("TRES"),      QStringLiteral("QUATRO"),
    QStringLiteral("CINCO"),    QStringLiteral("SEIS"),      QStringLiteral("SETE"),      QStringLiteral("OITO"),
    QStringLiteral("NOVE"),     QStringLiteral("DEZ"),       QStringLiteral("ONZE"),      QStringLiteral("DOZE"),
    QStringLiteral("TREZE"),    QStringLiteral("QUATORZE"),  QStringLiteral("QUINZE"),    QStringLiteral("DEZESSEIS"),
    QStringLiteral("DEZESSETE"), QStringLiteral("DEZOITO"),  QStringLiteral("DEZENOVE"),
};
const std::array<QString, 8> dezenas = {
    QStringLiteral("VINTE"),    QStringLiteral("TRINTA"),  QStringLiteral("QUARENTA"), QStringLiteral("CINQUENTA"),
    QStringLiteral("SESSENTA"), QStringLiteral("SETENTA"), QStringLiteral("OITENTA"),  QStringLiteral("NOVENTA"),
};
const std::array<QString, 9> centenas = {
    QStringLiteral("CEM"),        QStringLiteral("DUZENTOS"),   QStringLiteral("TREZENTOS"),
    QStringLiteral("QUATROCENTOS"), QStringLiteral("QUINHENTOS"), QStringLiteral("SEISCENTOS"),
    QStringLiteral("SETECENTOS"), QStringLiteral("OITOCENTOS"), QStringLiteral("NOVECENTOS"),
};

namespace {

// A character that is no digit counts as 0 in the sum. The index must lie within the text.
int digitAt(const QString& s, int i) {
    const QChar c = s[i];
    return c >= u'0' && c <= u'9' ? c.unicode() - '0' : 0;
}

// (sum × 10) mod 11, with 10 read as 0.
int cnpjDigit(const QString& s, const int (&weights)[12], int extra) {
    // `extra` brings in the already weighted thirteenth digit when the second check digit is
    // computed.
    int sum = extra;
    for (int i = 0; i < 12; ++i) sum += digitAt(s, i) * weights[i];
    const int d = sum * 10 % 11;
    return d == 10 ? 0 : d;
}

QString padLeft(const QString& text, int width) {
    return width > text.size() ? text.rightJustified(width, u' ') : text;
}

}  // namespace

bool Valida_CNPJ(const QString& cnpj) {
    QString t = cnpj;
    // A point in third place marks the masked form; the pieces skip the separators at indexes 2,
    // 6, 10 and 15.
    if (t.size() >= 3 && t[2] == u'.')
        t = t.mid(0, 2) + t.mid(3, 3) + t.mid(7, 3) + t.mid(11, 4) + t.mid(16, 2);
    // Padding to at least 14 characters keeps the twelve indexed reads below inside the text.
    t = Zeros_Esquerda(t.left(20), 14);
    static const int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    // For the twelve digits 112223330001 the first sum is 102, and 1020 mod 11 gives 8. The second
    // is 104 plus 8 × 2, that is 120, and 1200 mod 11 gives 1, so the number must end in "81".
    const int d1 = cnpjDigit(t, w1, 0);
    const int d2 = cnpjDigit(t, w2, d1 * 2);
    const bool ok = t.mid(12, 2) == QString::number(d1) + QString::number(d2);
    if (!ok) vkd::ui::showMessage(QStringLiteral("Número de CNPJ inválido!"));
    return ok;
}

QString Zeros_Esquerda(const QString& texto, int n) {
    QString t = texto;
    t.remove(u' ');
    // "12 3" gives "00123" for 5 and "12300" for -5.
    return n > 0 ? t.rightJustified(n, u'0') : t.leftJustified(-n, u'0');
}

QString Completa_Espacos(const QString& texto, int n) {
    // The last argument makes leftJustified() cut a longer text as well as pad a shorter one.
    return n > 0 ? texto.leftJustified(n, u' ', true) : QString();
}

bool Confirma_Operacao(const QString& operacao) {
    QString pergunta;
    if (operacao == op_inclusao) pergunta = QStringLiteral("Você Confirma a Inclusão ?");
    else if (operacao == op_alteracao) pergunta = QStringLiteral("Você Confirma a Alteração ?");
    else if (operacao == op_exclusao) pergunta = QStringLiteral("Você Confirma a Exclusão ?");
    else throw std::invalid_argument(("Operação desconhecida: \"" + operacao + "\"").toStdString());
    return vkd::ui::confirm(pergunta, vkd::ui::Buttons::OkCancel, vkd::ui::MessageKind::Information);
}

// "#,##0.00" written digit by digit, as Money::format gives it (cents
// rounded half away from zero, no sign on what rounds to zero): every
// amount column of the text reports, once per printed line.
QString Formata_Valor(vkd::Money valor, int largura) {
    const int64_t units = valor.units();
    // Negating in unsigned arithmetic keeps the lowest int64_t value from overflowing.
    const uint64_t magnitude = units < 0 ? 0 - uint64_t(units) : uint64_t(units);
    constexpr uint64_t kPerCent = uint64_t(vkd::Money::kScale / 100);
    // Doubling the remainder tests for half a cent without fractions; working on the magnitude
    // rounds both signs away from zero.
    uint64_t cents = magnitude / kPerCent + (2 * (magnitude % kPerCent) >= kPerCent ? 1 : 0);
    char16_t text[32];
    // The text is filled from the end backwards. Even the largest amount needs at most 26
    // characters with commas, point and sign.
    int at = 32;
    text[--at] = char16_t(u'0' + cents % 10);
    text[--at] = char16_t(u'0' + cents / 10 % 10);
    text[--at] = u'.';
    const bool negative = units < 0 && cents != 0;
    uint64_t whole = cents / 100;
    // The comma is written only when a further digit follows: 1234 yields 4, 3, 2, comma, 1, read
    // as "1,234". Leaving after the digit is written gives "0" for a zero whole part.
    for (int digits = 0;; ++digits) {
        if (digits > 0 && digits % 3 == 0) text[--at] = u',';
        text[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
        if (whole == 0) break;
    }
    if (negative) text[--at] = u'-';
    const int length = 32 - at;
    // An amount wider than the column is kept whole and pushes the line out.
    const int blanks = largura > length ? largura - length : 0;
    QString out(blanks + length, u' ');
    std::copy(text + at, text + 32, reinterpret_cast<char16_t*>(out.data()) + blanks);
    return out;
}
QString Formata_Valor_1(vkd::Money valor, int largura) { return padLeft(valor.format(u"#0.0"), largura); }
QString Formata_Valor_2(vkd::Money valor, int largura) { return padLeft(valor.format(u"#0.00"), largura); }

QString Nome_Mes(const QString& mes) {
    static const char* const nomes[12] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                          "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    bool ok = false;
    const int n = mes.trimmed().toInt(&ok);
    // Blanks around the number and leading zeros are accepted, so " 03 " is March; a month's name
    // is not.
    if (!ok || n < 1 || n > 12)
        throw vkd::ConversionError(QStringLiteral("'%1' não é um número de mês válido.").arg(mes));
    return QString::fromLatin1(nomes[n - 1]).leftJustified(9, u' ');
}

QString Dia_Semana(int dia) {
    if (dia < 1 || dia > 7)
        throw std::out_of_range(QStringLiteral("Dia da semana inválido: %1.").arg(dia).toStdString());
    // Each name takes three letters and a blank, so day 3 starts at index 8, "ter".
    return QStringLiteral("dom seg ter qua qui sex sab").mid(4 * dia - 4, 3);
}
