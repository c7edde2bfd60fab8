/*
 * Checks the report that lists each document beside the instalments it substitutes. Rows are added
 * to the database, the dialog holds the order and ranges chosen, and the report built from that
 * dialog is laid out into a document whose bands are read back by name. The substituted
 * instalments appear as several lines inside one detail band, which grows to fit them. The last
 * test goes through the real button and reads the preview while it is open.
 */
#include "DocumentReportFixture.h"

#include "reports/ListingPage.h"
#include "reports/u_doc_substituidos.h"
#include "reports/uqr_substituidos.h"
#include "shell/CharEdit.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;
using vkd::reports::designUnits;

namespace {

class SubstitutedDocumentsReportDbTest : public DocumentReportTest {
protected:
    std::unique_ptr<Tvkd_doc_substituidos> dialog() {
        auto d = std::make_unique<Tvkd_doc_substituidos>();
        // The dialog is not shown here, so its activation is called directly; it sets up the
        // edits, such as the length of con1.
        d->FormActivate();
        return d;
    }
    vkd::report::Document run(Tvkd_doc_substituidos& d) {
        Tqr_substituidos report(d);
        // This run hides the one of the base class, so the call must be qualified. The report
        // works on `d`, which has to outlive it.
        return DocumentReportTest::run(report.Relat);
    }
};

TEST_F(SubstitutedDocumentsReportDbTest, EachDocumentWithTheInstalmentsItSubstitutes) {
    add({.supplier = "A-0001", .document = "D0"});
    add({.supplier = "A-0001", .document = "D1"});
    add({.supplier = "A-0001", .document = "D2"});
    add({.supplier = "A-0001", .document = "D3", .value = "500.00"});
    add({.supplier = "A-0001", .document = "X1", .substitutedBy = QString("D1")});
    add({.supplier = "A-0001", .document = "Y1", .substitutedBy = QString("D2")});
    add({.supplier = "A-0001", .document = "Y2", .substitutedBy = QString("D2")});
    // Z2 goes in before Z1, and part 2 of Z1 before part 1, so the sorted lines expected below
    // cannot come from the order of insertion.
    add({.supplier = "A-0001", .document = "Z2", .value = "30.00", .substitutedBy = QString("D3")});
    add({.supplier = "A-0001", .document = "Z1", .part = 2, .value = "20.00", .substitutedBy = QString("D3")});
    add({.supplier = "A-0001", .document = "Z1", .part = 1, .value = "1234.50", .substitutedBy = QString("D3")});
    // Another supplier's instalment with the same number.
    add({.supplier = "B-0002", .document = "W9", .substitutedBy = QString("D3")});
    add({.supplier = "F-0003", .document = "G1", .description = "PREFEITURA DE SANTOS"});

    auto d = dialog();
    EXPECT_EQ(d->con1->maxLength(), 5);  // the length of mascara_conta
    d->ordens[2]->click();  // by due date: every due date is the same, then supplier
    d->ordens[0]->click();
    const vkd::report::Document doc = run(*d);
    const QStringList docs = texts(doc, "detalhes", "D_DOC");
    // All twelve rows added get a line of their own, the substituted ones included.
    ASSERT_EQ(docs.size(), 12);
    EXPECT_EQ(docs.mid(0, 4), QStringList({"D0", "D1", "D2", "D3"}));
    // The texts sb1, sb2 and sb3 hold number, part and value line by line, so the same line in
    // each belongs to one instalment. W9 is missing from D3 because its supplier differs.
    EXPECT_EQ(texts(doc, "detalhes", "sb1").mid(0, 4), QStringList({"", "X1", "Y1\nY2", "Z1\nZ1\nZ2"}));
    EXPECT_EQ(texts(doc, "detalhes", "sb2").value(3), "1\n2\n1");
    EXPECT_EQ(texts(doc, "detalhes", "sb3").value(3), "1,234.50\n20.00\n30.00");
    const std::vector<double> h = heights(doc, "detalhes");
    EXPECT_EQ(h[0], designUnits(15));
    EXPECT_EQ(h[1], designUnits(15));
    // The band is 15 units high for no line or one, and each further line adds 11: two lines give
    // 26, three give 37.
    EXPECT_EQ(h[2], designUnits(26));
    EXPECT_EQ(h[3], designUnits(37));
    for (size_t i = 4; i < h.size(); ++i) EXPECT_EQ(h[i], designUnits(15)) << docs[int(i)].toStdString();
    EXPECT_EQ(texts(doc, "detalhes", "fornec").last(), "PREFEITURA DE SANTOS");
    EXPECT_EQ(doc.pages[0].bandsNamed("cabecalho")[0]->text("subtitulo"), "Documentos x Substituidos");
}

TEST_F(SubstitutedDocumentsReportDbTest, TheTextChoiceStillGivesTheGraphicReport) {
    add({.supplier = "A-0001", .document = "D0"});
    auto d = dialog();
    d->show();
    d->tipo_imp->setCurrentIndex(1);
    QStringList docs;
    EXPECT_TRUE(whilePreview([&] { click(d->visualizar); },
                             [&](vkd::report::PreviewWindow& p) { docs = texts(p.document(), "detalhes", "D_DOC"); }));
    EXPECT_EQ(docs, QStringList({"D0"}));
    // reportFile also returns no bytes when the file cannot be opened, so this holds when no text
    // report was written.
    EXPECT_TRUE(reportFile("006").isEmpty());
}

}  // namespace
