/*
 * Checks how Valor_Extenso writes an amount out in Portuguese words, with the currency's singular
 * and plural passed in. The tables cover each group of three digits up to the billions, the
 * joining words between groups, the centavos and the refusals. Expected texts include trailing
 * blanks, so they must not be trimmed when a row is edited.
 */
#include "shell/Generic.h"

#include <gtest/gtest.h>

namespace {

// Fixes the currency to REAL and REAIS, so the tables need only the amount.
QString extenso(const char* valor) {
    return Valor_Extenso(QString::fromLatin1(valor), QStringLiteral("REAL"), QStringLiteral("REAIS"));
}

}  // namespace

// The last three digits shape the ending. If they are not zero, the currency is followed by a
// blank ("QUINZE REAIS "); if they are, it is not ("UM MIL REAIS"). A last group of 1 takes E and
// the singular, so 1001.00 ends in E UM REAL, while 1100.00 has no E before CEM. Zero gives an
// empty text, and a decimal comma is accepted.
TEST(ValorExtenso, WordsAmountsUpToTheHundredsOfMillions) {
    struct Case { const char* valor; const char* words; };
    const Case cases[] = {
        {"15.00", "QUINZE REAIS "},
        {"17.00", "DEZESSETE REAIS "},
        {"100.00", "CEM REAIS "},
        {"101.00", "CENTO E UM REAIS "},
        {"125.00", "CENTO E VINTE E CINCO REAIS "},
        {"1.00", "UM REAL "},
        {"10.00", "DEZ REAIS "},
        {"20.00", "VINTE REAIS "},
        {"110.00", "CENTO E DEZ REAIS "},
        {"999.00", "NOVECENTOS E NOVENTA E NOVE REAIS "},
        {"1000.00", "UM MIL REAIS"},
        {"1100.00", "UM MIL CEM REAIS "},
        {"1001.00", "UM MIL E UM REAL "},
        {"1000000.00", "UM MILHAO DE REAIS"},
        {"1000001.00", "UM MILHAO E UM REAL "},
        {"2500000.00", "DOIS MILHOES QUINHENTOS MIL REAIS"},
        {"3000000.00", "TRES MILHOES DE REAIS"},
        {"999999999.99", "NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E NOVENTA E NOVE MIL NOVECENTOS E "
                         "NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
        {"0.01", "UM CENTAVO"},
        {"0.17", "DEZESSETE CENTAVOS"},
        {"0.50", "CINQUENTA CENTAVOS"},
        {"1.01", "UM REAL E UM CENTAVO"},
        {"0.00", ""},
        {"000000125.00", "CENTO E VINTE E CINCO REAIS "},
        {"125,00", "CENTO E VINTE E CINCO REAIS "},
    };
    for (const auto& c : cases) EXPECT_EQ(extenso(c.valor), QString::fromLatin1(c.words)) << c.valor;
}

// A round amount such as 2000 ends its currency without a blank, so one must be put in before E
// CINQUENTA CENTAVOS, or the words would run together.
TEST(ValorExtenso, ABlankSeparatesTheCurrencyFromTheCentavos) {
    struct Case { const char* valor; const char* words; };
    const Case cases[] = {
        {"2000.50", "DOIS MIL REAIS E CINQUENTA CENTAVOS"},
        {"1000000.01", "UM MILHAO DE REAIS E UM CENTAVO"},
        {"1000000000.10", "UM BILHAO DE REAIS E DEZ CENTAVOS"},
        {"15.25", "QUINZE REAIS E VINTE E CINCO CENTAVOS"},
    };
    for (const auto& c : cases) EXPECT_EQ(extenso(c.valor), QString::fromLatin1(c.words)) << c.valor;
    // A stored name that already ends in blanks gets no further blank.
    EXPECT_EQ(Valor_Extenso(QStringLiteral("2000.50"), QStringLiteral("REAL "), QStringLiteral("REAIS ")),
              QStringLiteral("DOIS MIL REAIS E CINQUENTA CENTAVOS"));
}

TEST(ValorExtenso, WordsBillionsLikeMillions) {
    struct Case { const char* valor; const char* words; };
    const Case cases[] = {
        {"1000000000.00", "UM BILHAO DE REAIS"},
        {"2000000000.00", "DOIS BILHOES DE REAIS"},
        {"1000000001.00", "UM BILHAO E UM REAL "},
        {"1500000000.00", "UM BILHAO QUINHENTOS MILHOES DE REAIS"},
        {"2001000000.00", "DOIS BILHOES E UM MILHAO DE REAIS"},
        {"1000500000.00", "UM BILHAO QUINHENTOS MIL REAIS"},
        {"17000000000.00", "DEZESSETE BILHOES DE REAIS"},
        {"100000000100.00", "CEM BILHOES CEM REAIS "},
        {"999999999999.99", "NOVECENTOS E NOVENTA E NOVE BILHOES NOVECENTOS E NOVENTA E NOVE MILHOES NOVECENTOS E "
                            "NOVENTA E NOVE MIL NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
    };
    for (const auto& c : cases) EXPECT_EQ(extenso(c.valor), QString::fromLatin1(c.words)) << c.valor;
}

TEST(ValorExtenso, RefusesWhatItCannotWord) {
    // Well-formed but too large: 999999999999.99 is the last amount that can be worded.
    for (const char* beyond : {"1000000000000.00", "99999999999999999.00"})
        EXPECT_THROW(extenso(beyond), std::out_of_range) << beyond;
    // Malformed text raises a different exception. Exactly two decimals are required, so 125 and
    // 125.5 are refused although Arredonda_Valor reads whole numbers and single decimals.
    for (const char* bad : {"", "abc", "125", "125.5", "-5.00", "1,100.00", "12a.00", "1.00.00"})
        EXPECT_THROW(extenso(bad), vkd::ConversionError) << bad;
}
