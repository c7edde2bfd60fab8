/*
 * Seeds accounts, groupers and plan associations into the test database and checks the account
 * listing built from them. The expected rows come from two paths: some tests lay the report form
 * out directly from a dialog object, others press the dialog's button and take the document from
 * the preview window. Both end in one document model, whose detail bands are flattened to strings
 * so that order, joins and blanks are compared together. The seeding must come first, because the
 * report reads the tables as they stand when it runs.
 */
#include "ListingFixture.h"

#include "platform/report/Layout.h"
#include "platform/report/PreviewWindow.h"
#include "reports/R_conta.h"
#include "reports/uqr_conta.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

class AccountListingDbTest : public ListingTest {
protected:
    // A skip raised in the base SetUp returns only from that function, so this one must look for
    // it before it touches the database.
    void SetUp() override {
        ListingTest::SetUp();
        if (IsSkipped()) return;
        addGrouper("10000", "RECEITAS DE LINHAS");
        addGrouper("20000", "DESPESAS OPERACIONAIS");
        addAccount("3101", "COMBUSTIVEL", "3", "20000");
        addAccount("1101", "RECEITA DE PASSAGENS", "1", "10000");
        // 000T and 999T are in the table but in none of the expected lists: the listing leaves
        // these two transfer accounts out, whatever their type.
        addAccount("000T", "TRANSFERENCIA ENTRADA", "1", "");
        addAccount("999T", "TRANSFERENCIA SAIDA", "3", "");
        addAccount("2101", "ALUGUEIS RECEBIDOS", "2", "10000");
        addAccount("3102", "PECAS", "3", "20000");
        addAccount("4101", "SEM TIPO", "0", "");
        // 3101: the company's plan "001" and another; 1101: only plans "003"
        // and "002", so the lowest; 2101: none.
        addAssociation("3101", "002", "2222", "2223");
        // Plan "001" goes in after "002", and "003" before "002" for 1101, so neither insertion
        // order nor the highest plan gives the expected 1111 and 2020.
        addAssociation("3101", "001", "1111", "1112");
        addAssociation("1101", "003", "3333", "3334");
        addAssociation("1101", "002", "2020", "2021");
        addAssociation("3102", "001", "4444", "4445");
    }

    void addGrouper(const char* code, const char* name) {
        vkd::schema::insertRow(db(), "VKDAGRUPACONTAS", {{"AC_COD", code}, {"AC_DES", name}});
    }
    void addAccount(const char* code, const char* name, const char* type, const char* grouper) {
        vkd::schema::insertRow(db(), "VKDCONTA",
                               {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", name}, {"C_TIPO", type}, {"C_AGRUP", grouper}});
    }
    void addAssociation(const char* account, const char* plan, const char* provision, const char* payment) {
        vkd::schema::insertRow(db(), "VKDCONTA_ASSOC",
                               {{"CA_CON", account}, {"CA_PCO", plan}, {"CA_CON1", provision}, {"CA_CON2", payment}});
    }

    // One text per detail line: the columns in order, joined by "|".
    static QStringList lines(const vkd::report::Document& doc) {
        // Empty boxes keep their place between the bars, so an account without association or
        // grouper still gives seven fields and a value in the wrong column shows as a difference.
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed("detalhes"))
                out << QStringList{b->text("C_CO"), b->text("C_DE"), b->text("tipo"), b->text("CA_CON1"),
                                   b->text("CA_CON2"), b->text("AC_COD"), b->text("AC_DES")}
                           .join(u'|');
        return out;
    }

    // Lays the form out without any window. The form lives only for this call and the document is
    // returned by value; the print time is the fixture's, not the clock's.
    vkd::report::Document run(Tvkd_con& dialog) {
        Tqr_conta form(dialog);
        vkd::report::LayoutOptions o;
        o.printedAt = now;
        return vkd::report::layout(form.Relat, o);
    }
};

const QString k1101 = "1101|RECEITA DE PASSAGENS|Receita Operacional|2020|2021|10000|RECEITAS DE LINHAS";
// 2101 has a grouper and no association.
const QString k2101 = "2101|ALUGUEIS RECEBIDOS|Receita não Operacional|||10000|RECEITAS DE LINHAS";
const QString k3101 = "3101|COMBUSTIVEL|Despesa|1111|1112|20000|DESPESAS OPERACIONAIS";
const QString k3102 = "3102|PECAS|Despesa|4444|4445|20000|DESPESAS OPERACIONAIS";
// Type "0" prints as a single blank, then come four empty fields: the blank before the four bars
// is part of the expected text.
const QString k4101 = "4101|SEM TIPO| ||||";

TEST_F(AccountListingDbTest, ListsAccountsWithTheirAssociationAndGrouper) {
    Tvkd_con d;
    // Default order is by account code, though 3101 was inserted first.
    EXPECT_EQ(lines(run(d)), QStringList({k1101, k2101, k3101, k3102, k4101}));

    d.ordem2->setChecked(true);  // by type, then grouper
    // Types run 0, 1, 2, 3, 3, so the account without a type moves from last to first.
    EXPECT_EQ(lines(run(d)), QStringList({k4101, k1101, k2101, k3101, k3102}));

    d.tipo->setCurrentIndex(3);  // "Despesa"
    EXPECT_EQ(lines(run(d)), QStringList({k3101, k3102}));
}

// With no accounts the report is still one page carrying its title and column heads, and no detail
// band.
TEST_F(AccountListingDbTest, PageHeaderAndEmptyReport) {
    exec("DELETE FROM VKDCONTA");
    Tvkd_con d;
    const vkd::report::Document doc = run(d);
    EXPECT_EQ(doc.title, "Cadastro de Contas");
    // An assertion, not an expectation: the next line indexes the first page.
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto head = doc.pages[0].bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0]->text("subtitulo"), "Contas");
    EXPECT_EQ(head[0]->text("g_identificacao"), "IDENTIFICAÇÃO");
    EXPECT_EQ(head[0]->text("g_contabilidade"), "CONTABILIDADE");
    EXPECT_EQ(head[0]->text("g_grupo"), "Grupo (Disponibilidade)");
    EXPECT_EQ(head[0]->text("h_CA_CON1"), "PROVISÃO");
    EXPECT_TRUE(lines(doc).isEmpty());
}

TEST_F(AccountListingDbTest, PreviewFromTheDialog) {
    // Codes run from 5001 to 5070, clear of the seeded ones. The temporaries behind qPrintable
    // live until the call ends, so the pointers hold while the row is inserted.
    for (int i = 1; i <= 70; ++i)
        addAccount(qPrintable(QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0'))),
                   qPrintable(QStringLiteral("CONTA DE DESPESA %1").arg(i)), "3", "20000");
    auto d = open<Tvkd_con>("vkd_con");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão do Cadastro de Contas");
    EXPECT_FALSE(d->tipo_imp->isEnabled());
    EXPECT_EQ(d->tipo_imp->currentText(), "Impressão Gráfica");
    EXPECT_TRUE(d->visualizar->isEnabled());
    // Declared outside the callback, because the preview window is only at hand while it is modal
    // and the checks come after it.
    vkd::report::Document doc;
    ASSERT_TRUE(whileModal([&] { click(d->visualizar); },
                           [&](QWidget* w) {
                               auto* preview = qobject_cast<vkd::report::PreviewWindow*>(w);
                               ASSERT_TRUE(preview);
                               doc = preview->document();
                               preview->resize(900, 1280);
                               QApplication::processEvents();
                               const QString png = QDir(outputDir()).filePath("account-listing-preview.png");
                               EXPECT_TRUE(preview->grab().save(png));
                           }));
    EXPECT_EQ(doc.pages.size(), 2u);
    // 70 added accounts and the 5 listed of the 7 seeded ones.
    EXPECT_EQ(lines(doc).size(), 75);
}

// Unlike the bank listing, an empty table does not disable the buttons here.
TEST_F(AccountListingDbTest, EmptyChartStillPrints) {
    exec("DELETE FROM VKDCONTA");
    auto d = open<Tvkd_con>("vkd_con");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->visualizar->isEnabled());
    EXPECT_TRUE(d->imprimir->isEnabled());
}

}  // namespace
