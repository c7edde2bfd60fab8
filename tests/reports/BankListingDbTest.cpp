/*
 * Drives the bank listing dialog against seeded banks of two companies and checks both outputs:
 * the text file with its print route, and the graphic preview. Expected text is assembled line by
 * line from a page header and the bank lines, then compared with the whole report file. The
 * printer settings are shared variables that the dialog's run reads, so each test sets them before
 * it presses a button. Index 1 of the type box selects the text path; left alone, the dialog
 * previews graphically.
 */
#include "ListingFixture.h"

#include "platform/report/PreviewWindow.h"
#include "reports/R_banco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

class BankListingDbTest : public ListingTest {
protected:
    // The bank code is padded to three digits and the account number is not: code 1 gives "001"
    // and "1-9". The graphic test relies on both forms.
    void addBank(const QString& company, int code, const QString& name) {
        vkd::schema::insertRow(db(), "VKDBANCO",
                               {{"B_EM", company},
                                {"B_CO", QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))},
                                {"B_DE", name},
                                {"B_NB", "341"},
                                {"B_NA", "0123"},
                                {"B_CC", QStringLiteral("%1-9").arg(code)},
                                {"B_CONTRATO", "000777"}});
    }

    // The header of the bank listing, by its layout: 80 columns, the normal
    // printer codes whatever "Impressão Condensada" says.
    QStringList header(int n) const {
        return {"<NORMAL>",
                company() + QString(24, u' ') + "TRALVIN SOFTWARE",
                QString("QUOVANTILA").leftJustified(70) + today(),
                QString("CADASTRO DE BANCOS").leftJustified(72) + "Pag " + page(n),
                "COD  DESCRICAO",
                QString(80, u'-')};
    }
};

TEST_F(BankListingDbTest, TextListsTheRegistryCompanyWithFormFeeds) {
    for (int i = 1; i <= 60; ++i) addBank("001", i, QStringLiteral("BANCO %1 S.A.").arg(i));
    addBank("002", 61, "BANCO DE OUTRA EMPRESA");
    salto_de_pagina = "<SB>";  // this listing uses a form feed of its own
    auto d = open<Tvkd_ban>("vkd_ban");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão do Cadastro de Bancos");
    EXPECT_FALSE(d->impressao->isEnabled());
    EXPECT_FALSE(d->impressao->isChecked());
    EXPECT_FALSE(d->consolidar->isChecked());
    ASSERT_TRUE(d->imprimir->isEnabled());
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);

    QStringList expected = header(1);
    for (int i = 1; i <= 60; ++i) {
        // 52 banks go on page one: with the five header lines that makes 57 printed lines, and
        // bank 53 opens page two with a form feed and a new header.
        if (i == 53) expected << "\f" << header(2);
        expected << QStringLiteral("%1  BANCO %2 S.A.").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    }
    expected << "\f";
    EXPECT_TRUE(sameFile(reportFile("001"), expected));
    EXPECT_EQ(d->pagi->text(), "Imprimindo Página:     2");
    // Printed raw to the route, and condensed type left as it was.
    QFile route(rota_impressao);
    // The route is a plain file here, so what would reach the printer can be read back and
    // compared with the report itself.
    ASSERT_TRUE(route.open(QIODevice::ReadOnly));
    EXPECT_TRUE(sameFile(route.readAll(), expected));
    EXPECT_TRUE(messages.saw("Fim de impressão."));
    EXPECT_TRUE(condensado);
}

TEST_F(BankListingDbTest, FormFeedEndsTheFileForAnyPrinter) {
    addBank("001", 1, "CAIXA");
    tipo_impressora = "0";
    // The five header lines and one bank make six, past the limit of five, so the second bank
    // starts a new page.
    linhas_por_pagina = 5;  // one bank a page
    addBank("001", 2, "BANCO DO BRASIL");
    auto d = open<Tvkd_ban>("vkd_ban");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    // Four copies are left over in the viewer on purpose: the listing must open it with one.
    T_Visualizar()->copias->setValue(4);
    ViewerSeen seen = viewReport(d->visualizar);
    EXPECT_EQ(seen.caption, "Emissão do Cadastro de Bancos");
    EXPECT_EQ(seen.path, reportPath("001"));
    EXPECT_EQ(seen.copies, 1);
    EXPECT_TRUE(seen.text.contains("002  BANCO DO BRASIL"));
    // The closing form feed is there although the printer type is "0", for which the bank
    // statement writes none.
    EXPECT_TRUE(sameFile(reportFile("001"), header(1) << "001  CAIXA"
                                                << "\f" << header(2) << "002  BANCO DO BRASIL"
                                                << "\f"));
}

// The program folder may be shared: links planted at the report's name and
// at a print route that is a plain file are not followed.
TEST_F(BankListingDbTest, LinksPlantedAtTheReportAndTheRouteLeaveTheirTargetsAlone) {
    addBank("001", 1, "CAIXA");
    QTemporaryDir elsewhere;
    const QString reportTarget = elsewhere.filePath("alheio.txt");
    const QString routeTarget = elsewhere.filePath("outro.txt");
    for (const QString& f : {reportTarget, routeTarget}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ALHEIO\n");
    }
    // The link is made at the report's own path and points at the outside file; writing through it
    // would overwrite that file's text.
    ASSERT_TRUE(QFile::link(reportTarget, reportPath("001")));
    ASSERT_TRUE(QFile::link(routeTarget, rota_impressao));
    // A file that cannot be opened gives empty bytes, which differ from the text written above, so
    // a lost target fails the check too.
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    auto d = open<Tvkd_ban>("vkd_ban");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);

    EXPECT_EQ(bytesOf(reportTarget), "ALHEIO\n");
    EXPECT_EQ(bytesOf(routeTarget), "ALHEIO\n");
    const QFileInfo report(reportPath("001"));
    EXPECT_FALSE(report.isSymLink());
    // Qt's mask for the owner, group and other bits. The separate "user" bits are left out because
    // they describe the current process, not the file's mode.
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(report.permissions() & ownerGroupOther, QFileDevice::ReadOwner | QFileDevice::WriteOwner) << "0600";
    EXPECT_TRUE(sameFile(reportFile("001"), header(1) << "001  CAIXA" << "\f"));
    EXPECT_TRUE(QFileInfo(rota_impressao).isSymLink()) << "the route is the administrator's: left as named";
    // One message, and it names the route: the report was written, but the print was refused and
    // must not be told as done.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(rota_impressao)) << messages.texts().front().toStdString();
    EXPECT_FALSE(messages.saw("Fim de impressão."));
    // The two entries are the report and the route's link. System is in the filter so that a link
    // without a target would be counted as well.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System).size(), 2) << "no file left behind";
}

// The table has a bank, but not of the company in use: the buttons follow the company's own banks.
// Focus falls on the cancel button.
TEST_F(BankListingDbTest, EmptyRegistryLeavesTheButtonsDisabled) {
    addBank("002", 1, "SO DE OUTRA EMPRESA");
    auto d = open<Tvkd_ban>("vkd_ban");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
    EXPECT_TRUE(d->cancelar->hasFocus());
}

TEST_F(BankListingDbTest, GraphicListsTheRegistryCompanysBanksByCodeAsTheTextDoes) {
    addBank("002", 3, "DE OUTRA EMPRESA");
    // Codes go in as 3, 1, 2 with the other company's rows between them, so the order 001, 002,
    // 003 can only come from sorting.
    addBank("001", 3, "TERCEIRO");
    addBank("001", 1, "PRIMEIRO");
    addBank("002", 1, "TAMBEM DE OUTRA");
    addBank("001", 2, "SEGUNDO");
    auto d = open<Tvkd_ban>("vkd_ban");
    ASSERT_TRUE(d);
    vkd::report::Document doc;
    ASSERT_TRUE(whileModal([&] { click(d->visualizar); },
                           [&](QWidget* w) {
                               auto* preview = qobject_cast<vkd::report::PreviewWindow*>(w);
                               ASSERT_TRUE(preview);
                               doc = preview->document();
                           }));
    EXPECT_EQ(doc.title, "Cadastro de Bancos");
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& p = doc.pages[0];
    const auto head = p.bandsNamed("cabecalho");
    ASSERT_EQ(head.size(), 1u);
    // The text header uses the company name with its padding; the graphic box holds it without.
    EXPECT_EQ(head[0]->text("empresa"), company().trimmed());
    EXPECT_EQ(head[0]->text("subtitulo"), "Bancos");
    EXPECT_EQ(head[0]->text("QRLabel3"), "Tralvin Software");
    EXPECT_EQ(head[0]->text("emissao"), today());
    EXPECT_EQ(head[0]->text("pagina"), "1");
    QStringList rows;
    for (const auto* b : p.bandsNamed("detalhes"))
        rows << b->text("B_CO") + " " + b->text("B_DE") + " " + b->text("B_NB") + " " + b->text("B_NA") + " " +
                    b->text("B_CC") + " " + b->text("B_CONTRATO");
    EXPECT_EQ(rows, QStringList({"001 PRIMEIRO 341 0123 1-9 000777", "002 SEGUNDO 341 0123 2-9 000777",
                                 "003 TERCEIRO 341 0123 3-9 000777"}));

    // The text path of the same dialog: the same banks.
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    QStringList listed;
    // Picks the bank lines out of the file: a digit first and two blanks after the three-digit
    // code, as in "001  PRIMEIRO". The length test comes first and guards the indexing on blank
    // lines.
    for (const QString& line : vkd::decodeText(reportFile("001")).split("\r\n"))
        if (line.size() > 5 && line[0].isDigit() && line.mid(3, 2) == "  ") listed << line.left(3);
    EXPECT_EQ(listed, QStringList({"001", "002", "003"}));
}

}  // namespace
