/*
 * Runs the document-type listing from its form and compares the file it writes with text built
 * here. A test adds VKDHISTO rows, opens the form and clicks imprimir, while header() and line()
 * rebuild the same fixed-width page. The rows must exist before the form opens, because an empty
 * table leaves its buttons disabled. The page length and break text are also set before opening.
 */
#include "ListingFixture.h"

#include "reports/R_histo.h"

#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

class TypeListingDbTest : public ListingTest {
protected:
    void addType(const char* code, const QString& description, const char* substitutes) {
        vkd::schema::insertRow(db(), "VKDHISTO",
                               {{"H_CO", code}, {"H_DE", description}, {"H_SU", substitutes}, {"H_FOR", 3}});
    }

    QStringList header(int n) const {
        return {"<NORMAL>",
                company() + QString(24, u' ') + "TRALVIN SOFTWARE",
                QString("QUOVANTILA").leftJustified(70) + today(),
                QString("CADASTRO DE TIPO DE DOCUMENTO").leftJustified(72) + "Pag " + page(n),
                "COD DESCRICAO",
                QString(80, u'-')};
    }
    // The code takes 2 characters, the gap 2 and the description 75, so the substitutes mark lands
    // in column 80, the width of the dashed rule.
    static QString line(const char* code, const QString& description, const char* substitutes) {
        return QString::fromLatin1(code) + "  " + description.leftJustified(75) + QString::fromLatin1(substitutes);
    }
};

TEST_F(TypeListingDbTest, TextOnlyListingByCode) {
    // Added out of order, 02 before 01, so the expected file shows that the listing sorts by code.
    addType("02", "DUPLICATA", "N");
    addType("01", "NOTA FISCAL DE SERVIÇO", "S");
    addType("03", "TRIBUTOS FEDERAIS E ESTADUAIS", "N");
    auto d = open<Tvkd_his>("vkd_his");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão do Cadastro de Tipo de Documento");
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_EQ(d->tipo_imp->currentText(), "Impressão Texto");
    ASSERT_TRUE(d->imprimir->isEnabled());
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("003"), header(1) << line("01", "NOTA FISCAL DE SERVIÇO", "S")
                                                << line("02", "DUPLICATA", "N")
                                                << line("03", "TRIBUTOS FEDERAIS E ESTADUAIS", "N") << "\f"));
    EXPECT_FALSE(condensado);
    EXPECT_TRUE(messages.saw("Fim de impressão."));
}

TEST_F(TypeListingDbTest, PagesBreakWithTheConfiguredLine) {
    salto_de_pagina = "<SB>";
    linhas_por_pagina = 6;  // counts 5 and 6: two types a page
    for (int i = 1; i <= 5; ++i) addType(qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), "TIPO", "N");
    auto d = open<Tvkd_his>("vkd_his");
    ASSERT_TRUE(d);
    click(d->imprimir);
    QStringList expected = header(1);
    for (int i = 1; i <= 5; ++i) {
        // Types 3 and 5 open a page: (3 + 1) / 2 gives page 2 and (5 + 1) / 2 gives page 3. A
        // break also closes the last page, hence one more after type 5.
        if (i == 3 || i == 5) expected << "<SB>" << header((i + 1) / 2);
        expected << line(qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), "TIPO", "N");
    }
    EXPECT_TRUE(sameFile(reportFile("003"), expected << "<SB>"));
}

TEST_F(TypeListingDbTest, EmptyRegistryLeavesTheButtonsDisabled) {
    auto d = open<Tvkd_his>("vkd_his");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
    EXPECT_TRUE(d->cancelar->hasFocus());
}

}  // namespace
