/*
 * Checks the listing of documents with their amounts in its two forms, the text file and the
 * graphic report, both started from one dialog. Instalments are added first, then the dialog is
 * activated and its options set, and each run reads those options afresh. The expected text is
 * built from Amounts through line() and sums(), while the graphic report is checked by the texts
 * and heights of its bands. Group subtotals, the grand total, the orders, the filters and the
 * state left after closing are covered.
 */
#include "DocumentReportFixture.h"

#include "reports/R_doc_detalhes.h"
#include "reports/u_doc_detalhes.h"
#include "reports/ListingPage.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

// Amounts in the order of the printed columns. The total is written out by the test and not worked
// out here; it follows value - discount + interest - fine, as in 100.00 - 2.00 + 10.00 - 5.00 =
// 103.00.
struct Amounts {
    const char *value, *discount, *interest, *fine, *total;
};

class DocumentDetailsReportDbTest : public DocumentReportTest {
protected:
    // The dialog is not shown, so no activation event arrives and FormActivate() is called
    // directly.
    std::unique_ptr<Tvkd_doc_detalhes> dialog() {
        auto d = std::make_unique<Tvkd_doc_detalhes>();
        d->FormActivate();
        return d;
    }

    // Each line fills 131 columns: 40 + 75 + 16 for the company line, 121 + 10 for the date, 123 +
    // 8 for the page number.
    QStringList header(const char* title = "TITULOS POR FORNECEDOR", int n = 1) const {
        return {"<NORMAL>",
                company() + QString(75, u' ') + "TRALVIN SOFTWARE",
                QString("QUOVANTILA").leftJustified(121) + today(),
                QString::fromLatin1(title).leftJustified(123) + "Pag " + page(n),
                Tvkd_doc_detalhes::kColumnHeads,
                QString(131, u'-')};
    }
    // The name is cut to 32 characters and ends in column 39, before the document in 41. The
    // amounts are 12, 10, 10, 10 and 12 wide with one blank between them, so the last one ends in
    // column 131.
    static QString line(const char* supplier, const QString& name, const char* document, const char* due,
                        const char* paid, const Amounts& a) {
        return columns(131, {{1, supplier},
                             {8, name.left(32)},
                             {41, document},
                             {52, due},
                             {63, paid},
                             {74, amount(a.value, 12)},
                             {87, amount(a.discount, 10)},
                             {98, amount(a.interest, 10)},
                             {109, amount(a.fine, 10)},
                             {120, amount(a.total, 12)}});
    }
    // A totals line is an ordinary line with its label in the name column and the supplier,
    // document and dates left blank.
    static QString sums(const char* label, const Amounts& a) { return line("", label, "", "", "", a); }
};

// With a single document, the line, the subtotal and the grand total must all show the same five
// amounts.
TEST_F(DocumentDetailsReportDbTest, FourAmountsAndTheirTotal) {
    add({.supplier = "A-0001", .document = "NF100", .value = "100.00", .additions = "10.00", .discounts = "2.00",
         .advances = "5.00"});
    auto d = dialog();
    const Amounts a{"100.00", "2.00", "10.00", "5.00", "103.00"};
    EXPECT_TRUE(sameFile(textReport(*d), header() << line("A-0001", "AUTO PECAS SUL", "NF100", "10/03/2024", "", a)
                                                  << sums("SubTotal", a) << sums("TOTALIZACAO", a) << " " << "\f"));

    const vkd::report::Document doc = run(d->qr_doc_detalhes.Relat);
    EXPECT_EQ(texts(doc, "detalhes", "dtot"), QStringList({"103.00"}));
    for (const auto& [box, want] : {std::pair{"st1", "100.00"}, std::pair{"st2", "2.00"}, std::pair{"st3", "10.00"},
                                    std::pair{"st4", "5.00"}, std::pair{"st5", "103.00"}})
        EXPECT_EQ(texts(doc, "subsub", box), QStringList({want})) << box;
    EXPECT_EQ(texts(doc, "QRBand2", "tot5"), QStringList({"103.00"}));
}

// The value of B-0002 is zero, so its group prints no subtotal. Its interest of 10.00 still counts
// in the grand total, 100.00 + 10.00 + 45.00 = 155.00, but must not slip into the subtotal of the
// next group.
TEST_F(DocumentDetailsReportDbTest, AGroupWithoutPrincipalHasNoSubtotalAndLendsNoAmounts) {
    add({.supplier = "A-0001", .document = "NF1", .value = "100.00"});
    add({.supplier = "B-0002", .document = "NF2", .value = "0", .additions = "10.00"});
    // The line prints this description in place of the supplier's name, while the group's subtotal
    // keeps the registered name, DIVERSOS.
    add({.supplier = "F-0003", .document = "NF3", .value = "50.00", .discounts = "5.00",
         .description = "PREFEITURA DE SANTOS"});
    auto d = dialog();
    const Amounts a{"100.00", "0.00", "0.00", "0.00", "100.00"}, b{"0.00", "0.00", "10.00", "0.00", "10.00"},
        f{"50.00", "5.00", "0.00", "0.00", "45.00"}, all{"150.00", "5.00", "10.00", "0.00", "155.00"};
    EXPECT_TRUE(sameFile(textReport(*d), header() << line("A-0001", "AUTO PECAS SUL", "NF1", "10/03/2024", "", a)
                                                  << sums("SubTotal", a)
                                                  << line("B-0002", "BRASIL COMBUSTIVEIS", "NF2", "10/03/2024", "", b)
                                                  << line("F-0003", "PREFEITURA DE SANTOS", "NF3", "10/03/2024", "", f)
                                                  << sums("SubTotal", f) << sums("TOTALIZACAO", all) << " "
                                                  << "\f"));

    const vkd::report::Document doc = run(d->qr_doc_detalhes.Relat);
    EXPECT_EQ(texts(doc, "subsub", "subtotal"),
              QStringList({"TOTAL DO FORNECEDOR A-0001 - AUTO PECAS SUL", "TOTAL DO FORNECEDOR F-0003 - DIVERSOS"}));
    // Had the 10.00 of B-0002 been carried over, the second figure would show it.
    EXPECT_EQ(texts(doc, "subsub", "st3"), QStringList({"0.00", "0.00"}));
    EXPECT_EQ(texts(doc, "subsub", "st5"), QStringList({"100.00", "45.00"}));
    EXPECT_EQ(texts(doc, "QRBand2", "tot3"), QStringList({"10.00"}));
    EXPECT_EQ(texts(doc, "detalhes", "fornec"),
              QStringList({"AUTO PECAS SUL", "BRASIL COMBUSTIVEIS", "PREFEITURA DE SANTOS"}));
}

// The two forms differ when nothing is selected: the text file has no totals line at all, whereas
// the graphic report prints its total band with zeros.
TEST_F(DocumentDetailsReportDbTest, EmptySelection) {
    auto d = dialog();
    EXPECT_TRUE(sameFile(textReport(*d), header() << " " << "\f"));
    const vkd::report::Document doc = run(d->qr_doc_detalhes.Relat);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].bandsNamed("cabecalho").size(), 1u);
    for (const char* box : {"tot1", "tot2", "tot3", "tot4", "tot5"})
        EXPECT_EQ(texts(doc, "QRBand2", box), QStringList({"0.00"})) << box;
    EXPECT_EQ(texts(doc, "QRBand2", "QRLabel_total"), QStringList({"TOTAL"}));
}

TEST_F(DocumentDetailsReportDbTest, SecondLineOrdersAndFilters) {
    add({.supplier = "A-0001", .document = "NF1", .typed = QDate(2024, 2, 9), .due = QDate(2024, 3, 1),
         .description = "PECAS DIVERSAS"});
    add({.supplier = "B-0002", .document = "NF2", .typed = QDate(2024, 2, 8), .due = QDate(2024, 3, 2),
         .paid = QDate(2024, 3, 2), .substitutedBy = QString("NF9")});
    auto d = dialog();
    EXPECT_EQ(d->con1->maxLength(), 5);  // the length of mascara_conta
    EXPECT_EQ(heights(run(d->qr_doc_detalhes.Relat), "detalhes"),
              std::vector<double>(2, vkd::reports::designUnits(Tqr_doc_detalhes::kLineHeight)));
    EXPECT_EQ(texts(run(d->qr_doc_detalhes.Relat), "detalhes", "D_DES"), QStringList({"", ""}));
    // With apres checked each document takes a second line, so the band grows to the two-line
    // height and the description and F_CG are filled in.
    d->apres->setChecked(true);
    vkd::report::Document doc = run(d->qr_doc_detalhes.Relat);
    EXPECT_EQ(heights(doc, "detalhes"),
              std::vector<double>(2, vkd::reports::designUnits(Tqr_doc_detalhes::kTwoLineHeight)));
    EXPECT_EQ(texts(doc, "detalhes", "D_DES").value(0), "PECAS DIVERSAS");
    EXPECT_EQ(texts(doc, "detalhes", "F_CG").value(0), "12345678000195");

    d->ordens[1]->click();  // by typing date
    EXPECT_EQ(d->p1->text(), "Digitação Inicial:");
    // The range now applies to the typing date. NF2 was typed on 8 February and drops out; by due
    // date both documents would have passed.
    d->dat1->setText("09/02/2024");
    doc = run(d->qr_doc_detalhes.Relat);
    EXPECT_EQ(texts(doc, "detalhes", "D_DOC"), QStringList({"NF1"}));
    EXPECT_EQ(doc.pages[0].bandsNamed("cabecalho")[0]->text("subtitulo"), "TÍTULO - POR DIGITAÇÃO");
    EXPECT_EQ(texts(doc, "subsub", "subtotal"), QStringList({"TOTAL DAS DIGITAÇÕES EM 09/02/2024"}));
    d->dat1->setText(QString());
    // Only NF2 has a payment date.
    d->situacao->setCurrentIndex(1);  // paid
    EXPECT_EQ(texts(run(d->qr_doc_detalhes.Relat), "detalhes", "D_DOC"), QStringList({"NF2"}));

    // Substituted instalments: out of a QUENDARA company's graphic report
    // only.
    d->situacao->setCurrentIndex(2);
    // The report looks at the current company's name, so it is changed here, padded to 40
    // characters. NF2 has been substituted by NF9 and leaves the graphic report, while the text
    // report below still lists it once.
    nome_empresa = QStringLiteral("QUENDARA TRANSPORTES").leftJustified(40);
    EXPECT_EQ(texts(run(d->qr_doc_detalhes.Relat), "detalhes", "D_DOC"), QStringList({"NF1"}));
    EXPECT_EQ(vkd::decodeText(textReport(*d)).split("\r\n").filter("NF2").size(), 1);

    d->reject();  // closing: first order, no ranges; the situation stays
    EXPECT_TRUE(d->ordens[0]->isChecked());
    EXPECT_EQ(d->p1->text(), "Vencimento Inicial:");
    EXPECT_EQ(d->situacao->currentIndex(), 2);
}

TEST_F(DocumentDetailsReportDbTest, AClickOnTheFilterFrameRunsNothing) {
    auto d = dialog();
    d->tipo_imp->setCurrentIndex(1);
    d->show();
    // The point (2, 2) is in the frame's own coordinates, at its corner, so the click is meant for
    // the frame and not for a control inside it. Neither output file may exist afterwards.
    QTest::mouseClick(d->filtro, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(reportFile("006").isEmpty());
    EXPECT_FALSE(QFile::exists(rota_impressao));
}

}  // namespace
