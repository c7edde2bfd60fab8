/*
 * Exercises the shared helpers and global settings that the forms and reports use: fixed-width
 * texts, CNPJ checking, padding, confirmation questions, rounding, amount formatting and the names
 * of months and days. Most tests walk a table of inputs with their expected results. Where a
 * helper talks to the user, a ScriptedMessages object supplies the answers and records the texts.
 * The settings are process-wide, so the test that overwrites them restores each one, and the test
 * of the starting values relies on that.
 */
#include "shell/Generic.h"

#include "support/ScriptedMessages.h"

#include <limits>
#include <vector>
#include <gtest/gtest.h>

using vkd::Money;
using vkd::test::ScriptedMessages;
using vkd::ui::Answer;

namespace {

// Throws on a mistyped amount, so an error in a table cannot pass as zero.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

}  // namespace

TEST(Generic, LogInStateIsCutToItsWidthWhenStored) {
    struct Case { vkd::FixedText* variable; int width; };
    const Case cases[] = {
        {&empresa_atual, 3},         {&nome_empresa, 40},          {&empresa_cadastros, 3},
        {&plano_contas, 3},          {&almox_atual, 3},            {&usuario_atual, 10},
        {&senha_usuario, 10},        {&direitos_usuario, 160},     {&origem_consulta, 1},
        {&origem_documento, 1},      {&mascara_fornecedor, 12},    {&mascara_conta, 5},
        {&mascara_conta_contabil, 5}, {&mascara_data_gravacao, 11},
        {&tipo_impressora, 1},       {&salto_de_pagina, 5},        {&impressao_normal, 30},
        {&impressao_condensado, 30}, {&imprimir_cheque, 1},        {&valor_cheque, 1},
        {&orientacao, 1},
    };
    // 200 characters, more than the widest variable (160), so each one has something to cut.
    const QString longText = QStringLiteral("0123456789").repeated(20);
    for (const auto& c : cases) {
        // Copied before the first write and stored back at the end of the round. The checks
        // between are EXPECT, which do not leave the function, so the restore is reached even when
        // one fails.
        const vkd::FixedText saved = *c.variable;
        *c.variable = longText;
        EXPECT_EQ(c.variable->str(), longText.left(c.width)) << c.width;
        *c.variable = QStringLiteral("ab");
        // A shorter text is kept as it is, without padding; a variable of width 1 keeps just "a".
        EXPECT_EQ(c.variable->str(), QStringLiteral("ab").left(c.width));
        *c.variable = saved;
    }
}

// Assignment copies the text but not the width. Otherwise narrow would grow to 40, and a file name
// built from it would carry the whole company name instead of EMP.
TEST(Generic, AFixedTextStoredIntoAnotherTakesTheTargetWidth) {
    vkd::FixedText wide(40, QStringLiteral("EMPRESA DE ONIBUS SAO JORGE"));
    vkd::FixedText narrow(3);
    narrow = wide;
    EXPECT_EQ(narrow, QStringLiteral("EMP"));
    EXPECT_EQ(narrow.width(), 3);
    EXPECT_EQ(QStringLiteral("VKD_") + narrow + ".001", QStringLiteral("VKD_EMP.001"));
    EXPECT_TRUE("EMP" == narrow);
    EXPECT_TRUE(narrow != "EMPRESA");
}

// Before the configuration file is read and before the log-in, printing and
// the forms run on these values.
TEST(Generic, SettingsStartWithTheValuesTheProgramRunsOnWithoutAConfiguration) {
    struct Case { const char* name; QString value; QString start; };
    const Case cases[] = {
        {"mascara_data_gravacao", mascara_data_gravacao.str(), "dd/mm/yyyy"},
        {"rota_impressao", rota_impressao, "PRN"},
        {"tipo_impressora", tipo_impressora.str(), "1"},
        {"linhas_por_pagina", QString::number(linhas_por_pagina), "56"},
        {"salto_de_pagina", salto_de_pagina.str(), "\f"},
        {"margem_esquerda", QString::number(margem_esquerda), "0"},
        {"impressao_normal", impressao_normal.str(), ""},
        {"imprimir_cheque", imprimir_cheque.str(), "S"},
        {"valor_cheque", valor_cheque.str(), "N"},
        {"orientacao", orientacao.str(), "R"},
        {"condensado", condensado ? "true" : "false", "false"},
        {"empresa_atual", empresa_atual.str(), ""},
        {"valor_controle", valor_controle.toPlainString(), "0.0000"},
        {"nome_software", nome_software, "Tralvin Software"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, c.start) << c.name;
}

// Blanks and punctuation are dropped, the rest is filled with zeros to 14 digits, and the last two
// are check digits. For 11222333000181 the weighted sum of the first twelve is 102, and 102 * 10
// mod 11 = 8; with that 8 included the sum is 120, and 1200 mod 11 = 1, which gives 81. The
// invalid rows break the second digit, then the first, and one holds a letter, which is refused
// and does not throw.
TEST(Generic, ValidaCnpj) {
    struct Case { const char* cnpj; bool valid; };
    const Case cases[] = {
        {"11.222.333/0001-81", true},
        {"11222333000181", true},
        {"06.123.456/0001-25", true},
        {"6123456000125", true},        // 13 digits: left-filled to 14
        {" 6123456000125 ", true},      // blanks are removed
        {"70669074000109", true},       // first remainder 10 gives 0
        {"39150008000170", true},       // second remainder 10 gives 0
        {"11.222.333/0001-82", false},
        {"11222333000191", false},
        {"70669074000119", false},
        {"00000000000000", true},
        {"", true},                     // all zeros after filling, as the check reads it
        {"11222333000A81", false},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        EXPECT_EQ(Valida_CNPJ(QString::fromLatin1(c.cnpj)), c.valid) << c.cnpj;
        // A refusal shows exactly one message and an accepted number shows none.
        EXPECT_EQ(messages.texts(), c.valid ? QStringList() : QStringList{QStringLiteral("Número de CNPJ inválido!")})
            << c.cnpj;
    }
}

// Blanks are removed first, also inside the text. A positive n fills with zeros on the left and a
// negative one on the right, up to its absolute value. Longer text is never cut: "12 3" with 2
// stays 123.
TEST(Generic, ZerosEsquerda) {
    struct Case { const char* text; int n; const char* out; };
    const Case cases[] = {
        {"12 3", 5, "00123"}, {"12 3", -5, "12300"}, {"12 3", 2, "123"}, {"12 3", 0, "123"},
        {"", 3, "000"},       {"  ", -2, "00"},      {"7", 1, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zeros_Esquerda(QString::fromLatin1(c.text), c.n), QString::fromLatin1(c.out)) << c.text << " " << c.n;
}

// Unlike Zeros_Esquerda, the result has exactly n characters: longer text is cut, shorter text is
// filled with blanks on the right, and 0 gives an empty text.
TEST(Generic, CompletaEspacos) {
    const QString name45 = QStringLiteral("VIACAO TRANSPORTES COLETIVOS DA SERRA LTDA ME");
    ASSERT_EQ(name45.size(), 45);
    struct Case { QString text; int n; QString out; };
    const Case cases[] = {
        {name45, 40, name45.left(40)},
        {QStringLiteral("ABC"), 6, QStringLiteral("ABC   ")},
        {QStringLiteral("ABC"), 3, QStringLiteral("ABC")},
        {QStringLiteral("ABC"), 0, QString()},
        {QString(), 2, QStringLiteral("  ")},
    };
    for (const auto& c : cases) EXPECT_EQ(Completa_Espacos(c.text, c.n), c.out) << c.text.toStdString() << " " << c.n;
}

TEST(Generic, ConfirmaOperacaoAsksPerOperation) {
    struct Case { QString op; const char* question; Answer answer; bool result; };
    const Case cases[] = {
        {op_inclusao, "Você Confirma a Inclusão ?", Answer::Ok, true},
        {op_alteracao, "Você Confirma a Alteração ?", Answer::Ok, true},
        {op_exclusao, "Você Confirma a Exclusão ?", Answer::Cancel, false},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        // The answer has to be queued before the call, because the question is asked and answered
        // inside it.
        messages.answer(c.answer);
        EXPECT_EQ(Confirma_Operacao(c.op), c.result) << c.question;
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.question)});
    }
    ScriptedMessages messages;
    // An unknown operation is refused before anything is asked, which the empty list of texts
    // confirms.
    EXPECT_THROW(Confirma_Operacao(QStringLiteral("X")), std::invalid_argument);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Two roundings follow each other, and the first can decide the second. 0.00495 lies below half a
// cent, but its tie at the fourth decimal goes to the even 0.0050, which then becomes 0.01. The
// second step rounds ties away from zero, so 0.125 gives 0.13 and -0.005 gives -0.01. A result of
// zero loses its minus sign.
TEST(Generic, ArredondaValorRoundsToFourDecimalsTiesToEvenThenShowsTwo) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"1234.5", "1234.50"},
        {"0", "0.00"},
        {" 7 ", "7.00"},
        {"+3.1", "3.10"},
        {"-2.5", "-2.50"},
        {"0.125", "0.13"},
        {"0.00495", "0.01"},   // 0.00495 -> 0.0050 (even) -> 0.01
        {"0.00485", "0.00"},   // 0.00485 -> 0.0048 (even) -> 0.00
        {"0.004850001", "0.00"},
        {"0.00445", "0.00"},
        {"0.0045", "0.00"},
        {"-0.001", "0.00"},
        {"-0.005", "-0.01"},
        {"5.", "5.00"},
        {".75", "0.75"},
        {"1E3", "1000.00"},
        {"1.5e-2", "0.02"},
        {"2.5E-5", "0.00"},
        {"123456789012.3456", "123456789012.35"},
        {"999999999999.99", "999999999999.99"},
        {"0.123456789012345678901234567890", "0.12"},
    };
    for (const auto& c : cases) EXPECT_EQ(Arredonda_Valor(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    // A thousands separator is refused, so text already formatted for display cannot be passed
    // back in.
    for (const char* bad : {"", " ", "abc", "1,234.50", "1.2.3", "1e", "--1", ".", "12a"})
        EXPECT_THROW(Arredonda_Valor(QString::fromLatin1(bad)), vkd::ConversionError) << bad;
}

// The largest amount is the int64 maximum in units of 1/10000. 922337203685477.58079 is refused
// because its rounding to .5808 passes that. The negative side also stops at .5807:
// -922337203685477.58075 is a tie that goes to the even .5808 and is refused, although an int64
// could still hold it.
TEST(Generic, ArredondaValorRefusesWhatLiesBeyondTheRangeEvenWhenOnlyRoundingTakesItThere) {
    EXPECT_EQ(Arredonda_Valor("922337203685477.5807"), "922337203685477.58");
    EXPECT_EQ(Arredonda_Valor("-922337203685477.58069"), "-922337203685477.58");  // up to the limit, not past it
    for (const char* beyond : {"922337203685477.58079", "-922337203685477.58075", "922337203685477.5808",
                               "1e99999999999", "1e20"}) {
        try {
            Arredonda_Valor(QString::fromLatin1(beyond));
            ADD_FAILURE() << beyond << " was not refused";
        } catch (const vkd::ConversionError& e) {
            // The error quotes the text as it was given, not the rounded number.
            EXPECT_EQ(QString::fromStdString(e.what()), QString("'%1' está fora do limite dos valores.").arg(beyond));
        }
    }
}

// The text reports' amounts are written without the mask being read: each
// must be what the mask gives, at the rounding edges and at the limits too.
TEST(Generic, FormataValorIsWhatItsMaskGives) {
    // A unit is 1/10000, so 49 and 50 lie on either side of half a cent (0.00 and 0.01). 9999950
    // is 999.9950 and carries into a new thousands group, 1,000.00.
    std::vector<int64_t> units{0, 1, 49, 50, 51, 99, 100, 9949, 9950, 99999, 9999950, 12345678, 9999999949,
                               9999999950, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max() - 50};
    // Spreads values over all magnitudes: 1, 10, 73, 514 and so on. The bound is checked before
    // multiplying, so u * 7 + 3 cannot overflow.
    for (int64_t u = 1; u < std::numeric_limits<int64_t>::max() / 7; u = u * 7 + 3) units.push_back(u);
    // Loops over a copy, because push_back may move the vector's storage and would invalidate the
    // iteration.
    for (const int64_t u : std::vector<int64_t>(units)) units.push_back(-u);
    // Added by itself, since its positive counterpart does not fit in an int64 and negating it
    // would overflow.
    units.push_back(std::numeric_limits<int64_t>::min());
    for (const int64_t u : units) {
        const Money value = Money::fromUnits(u);
        // Widths 0 and 8 are shorter than many of the amounts, which must then come out whole and
        // not cut.
        for (const int width : {0, 8, 14, 30}) {
            const QString masked = value.format(u"#,##0.00");
            EXPECT_EQ(Formata_Valor(value, width), masked.rightJustified(width, u' ')) << u << " " << width;
        }
    }
}

// The three functions differ in their format: Formata_Valor groups thousands, Formata_Valor_2 does
// not, and Formata_Valor_1 keeps one decimal, so 12.25 gives 12.3. The width is a minimum:
// 1,234.50 stays whole at width 5.
TEST(Generic, FormataValorPadsOnTheLeft) {
    struct Case { QString (*f)(Money, int); const char* value; int width; const char* out; };
    const Case cases[] = {
        {Formata_Valor, "-1234.5", 12, "   -1,234.50"},
        {Formata_Valor, "1234.5", 0, "1,234.50"},
        {Formata_Valor, "1234.5", 5, "1,234.50"},
        {Formata_Valor, "1234567.895", 14, "  1,234,567.90"},
        {Formata_Valor, "0", 6, "  0.00"},
        {Formata_Valor_2, "1234.5", 12, "     1234.50"},
        {Formata_Valor_2, "-0.004", 0, "0.00"},
        {Formata_Valor_1, "12.25", 6, "  12.3"},
        {Formata_Valor_1, "0.04", 0, "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.f(m(c.value), c.width), QString::fromLatin1(c.out)) << c.value << " " << c.width;
}

// Names are filled to nine characters, the length of Fevereiro, so they line up in columns. The
// month comes as text: a leading zero and outer blanks are accepted, but 3.0 is not a whole number
// and is refused.
TEST(Generic, NomeMes) {
    struct Case { const char* month; const char* name; };
    const Case cases[] = {
        {"1", "Janeiro  "}, {"2", "Fevereiro"}, {"3", "Marco    "}, {"5", "Maio     "},
        {"9", "Setembro "}, {"12", "Dezembro "}, {"03", "Marco    "}, {" 4 ", "Abril    "},
    };
    for (const auto& c : cases) EXPECT_EQ(Nome_Mes(QString::fromLatin1(c.month)), QString::fromLatin1(c.name)) << c.month;
    for (const char* bad : {"", "x", "3.0", "0", "13", "-1"})
        EXPECT_THROW(Nome_Mes(QString::fromLatin1(bad)), vkd::ConversionError) << bad;
}

TEST(Generic, DiaSemana) {
    const char* days[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sab"};
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(Dia_Semana(d), QString::fromLatin1(days[d - 1])) << d;
    // A day outside 1 to 7 throws out_of_range, whereas a bad month above throws ConversionError,
    // so callers have to catch different types.
    EXPECT_THROW(Dia_Semana(0), std::out_of_range);
    EXPECT_THROW(Dia_Semana(8), std::out_of_range);
}
