// The day summary, the output register book and its terms on the page
// model; the book's refusals and a term through the form's print panel.

#include "SummaryFixture.h"

#include "platform/report/Layout.h"
#include "platform/report/PagePainter.h"

#include <QPainter>
#include "platform/report/PreviewWindow.h"
#include "reports/ListingFixture.h"
#include "revenues/BookTerm.h"
#include "revenues/RevenueForms.h"
#include "revenues/u_Vodrik.h"
#include "revenues/uqr_abertura.h"
#include "revenues/uqr_encerramento.h"
#include "revenues/uqr_livro_saida.h"
#include "revenues/uqr_vodrik.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"

#include <QComboBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace vkd::revenues::test;
using vkd::report::Document;

// Rows are put straight into MAPAS_TEMP by insertStored, so the reports are tested apart from the
// processing. The layout of a form's report gives a Document, whose pages, bands and boxes the
// tests look up by name.
class SummaryReportsDbTest : public vkd::reports::test::ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        registerRevenueForms();
    }

    // Gives one entry for each band of that name on the page. Comparing with a list of one text
    // therefore also checks that the band is printed exactly once there.
    static QStringList texts(const Document& doc, int page, const char* band, const char* box) {
        QStringList out;
        for (const auto* b : doc.pages.at(page).bandsNamed(QString::fromLatin1(band)))
            out << b->text(QString::fromLatin1(box));
        return out;
    }
    static int count(const Document& doc, int page, const char* band) {
        return int(doc.pages.at(page).bandsNamed(QString::fromLatin1(band)).size());
    }
    // For people to look at.
    static void savePage(const Document& doc, int page, const char* name) {
        const QSizeF mm = doc.pages.at(page).sizeMm;
        // The height follows the page's proportions, and the scale given to paintPage is pixels
        // per millimetre: a page 210 mm wide gets 1600 / 210, about 7.6.
        QImage image(1600, int(1600 * mm.height() / mm.width()), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        vkd::report::paintPage(painter, doc.pages[page], image.width() / mm.width());
        painter.end();
        image.save(vkd::reports::test::outputDir() + u'/' + QLatin1String(name) + QStringLiteral(".png"));
    }
    // Formats with the same function as the application, so that expected sums do not depend on
    // how it writes large amounts.
    static QString amount(const char* text, int times = 1) { return Formata_Valor(money(text) * times, 0); }

    // `n` lines of 10.00 on the day, from line number `from`.
    void lines(const char* date, int n, int from = 0, const char* code = "5357") {
        for (int i = from; i < from + n; ++i)
            insertStored(db(), date, {i, "E", "01", i * 10 + 1, i * 10 + 10, "10.00", "1.00", "0.18", "9.00"}, code);
    }

    // The period includes both its days, and `firstPage` is the number printed on the first page,
    // not an index. The Document is returned by value and can be read after the form is gone.
    Document book(const char* from, const char* to, int firstPage = 1) {
        Tqr_livro_saida form;
        form.cabec = QStringLiteral("LIVRO DE REGISTRO DE SAÍDAS Nº 3");
        form.dat1 = QString::fromLatin1(from);
        form.dat2 = QString::fromLatin1(to);
        form.pag = firstPage;
        return vkd::report::layout(form.Relat);
    }
    // The footer's five amounts, or the header's carried ones.
    static QStringList footer(const Document& doc, int page) {
        // The caption comes first, then value, base, tax, a fourth amount that is zero for these
        // rows, and the remainder. carried and sums keep the same order, so the three lists can be
        // compared directly.
        const auto* b = doc.pages.at(page).bandsNamed("resumo").at(0);
        return {b->text("tt0"), b->text("tt1"), b->text("tt2"), b->text("tt3"), b->text("tt4"), b->text("tt5")};
    }
    static QStringList carried(const Document& doc, int page) {
        const auto* b = doc.pages.at(page).bandsNamed("titulo").at(0);
        // Reads the box without asking whether it exists. The first page has no carried line, so
        // this may be called only for later pages.
        QStringList out{b->box("transporte")->text};
        for (int i = 1; i <= 5; ++i) out << b->text(QStringLiteral("t%1").arg(i));
        return out;
    }
    // The expected list for `rows` rows made by lines: 60 rows give 600.00, 60.00, 10.80, 0.00 and
    // 540.00.
    static QStringList sums(const char* caption, int rows) {
        return {caption, amount("10.00", rows), amount("1.00", rows), amount("0.18", rows), "0.00",
                amount("9.00", rows)};
    }
};

TEST_F(SummaryReportsDbTest, DaySummaryFootersHoldTheRowsPrintedSoFar) {
    lines("12/03/2015", 40);
    lines("13/03/2015", 1);  // another day
    Tqr_vodrik form(day("12/03/2015"), 20150312, "01");
    const Document doc = vkd::report::layout(form.Relat);
    ASSERT_EQ(doc.pages.size(), 2u);
    savePage(doc, 0, "resumo-diario-1");
    // The number of rows on a page depends on the layout, so it is counted instead of written
    // down. The second check makes sure that no row is lost or printed twice at the page break.
    const int first = count(doc, 0, "detalhes");
    ASSERT_EQ(first + count(doc, 1, "detalhes"), 40);
    EXPECT_EQ(texts(doc, 0, "QRBand2", "total"), QStringList{amount("10.00", first)});
    // A running total: the second footer holds all 40 rows, 400.00, and not just those of its own
    // page.
    EXPECT_EQ(texts(doc, 1, "QRBand2", "total"), QStringList{amount("10.00", 40)});
    EXPECT_EQ(texts(doc, 0, "cabecalho", "num"), QStringList{"Nº 20150312"});
    EXPECT_EQ(texts(doc, 0, "cabecalho", "ser"), QStringList{"SÉRIE 01"});
    EXPECT_EQ(texts(doc, 0, "cabecalho", "dat"), QStringList{"Data:  12/03/2015"});
    EXPECT_EQ(texts(doc, 0, "cabecalho", "empresa"), QStringList{company()});
    EXPECT_EQ(texts(doc, 0, "detalhes", "numeros").value(1), "11 a 20");
    EXPECT_EQ(texts(doc, 0, "detalhes", "TT_VLR").value(1), "10.00");
}

TEST_F(SummaryReportsDbTest, ABookOfTwoPagesCarriesItsAmounts) {
    lines("10/03/2015", 30);
    lines("11/03/2015", 30);
    lines("12/03/2015", 5);  // after the period
    // The period ends on the 11th, so the five rows of the 12th must stay out of both the row
    // count and the totals. Starting at 7 makes the second page 8.
    const Document doc = book("10/03/2015", "11/03/2015", 7);
    ASSERT_EQ(doc.pages.size(), 2u);
    const int first = count(doc, 0, "detalhes");
    ASSERT_EQ(first + count(doc, 1, "detalhes"), 60);
    // What the first page hands over in its footer must be what the second one takes up in its
    // header. Only the last footer is headed TOTAL.
    EXPECT_EQ(footer(doc, 0), sums("À TRANSPORTAR", first));
    QStringList head = sums("TRANSPORTE", first);
    EXPECT_EQ(carried(doc, 1), head);
    EXPECT_EQ(footer(doc, 1), sums("TOTAL", 60));
    EXPECT_EQ(texts(doc, 0, "titulo", "pagina"), QStringList{"7"});
    EXPECT_EQ(texts(doc, 1, "titulo", "pagina"), QStringList{"8"});
    // The carried line only from the second page on.
    const auto* firstHead = doc.pages[0].bandsNamed("titulo").at(0);
    const auto* secondHead = doc.pages[1].bandsNamed("titulo").at(0);
    // The header of the first page is lower because the carried line is absent there, not merely
    // left blank: its box does not exist.
    EXPECT_LT(firstHead->rect.height(), secondHead->rect.height());
    EXPECT_FALSE(firstHead->box("transporte"));
    EXPECT_EQ(texts(doc, 0, "titulo", "cabec"), QStringList{"LIVRO DE REGISTRO DE SAÍDAS Nº 3"});
    EXPECT_EQ(texts(doc, 0, "titulo", "comp1"), QStringList{"10/03/2015"});
    EXPECT_EQ(texts(doc, 0, "titulo", "ano2"), QStringList{"2015"});
    EXPECT_EQ(texts(doc, 1, "sumario", "mm0"), QStringList{"5357"});
    savePage(doc, 0, "livro-saida-1");
    savePage(doc, 1, "livro-saida-2");
    EXPECT_EQ(texts(doc, 1, "sumario", "mm1"), QStringList{amount("10.00", 60)});
}

TEST_F(SummaryReportsDbTest, WhenOnlyTheSummaryMovesTheLastFooterStillHoldsEveryRow) {
    // As many rows as the first page holds.
    lines("10/03/2015", 80);
    const int capacity = count(book("10/03/2015", "10/03/2015"), 0, "detalhes");
    // Line numbers start at 0, so deleting from `capacity` on leaves exactly `capacity` rows. They
    // fill the first page and leave no room for the summary by code.
    exec("DELETE FROM MAPAS_TEMP WHERE TT_SEQ >= :N", {{"N", capacity}});
    const Document doc = book("10/03/2015", "10/03/2015");
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(count(doc, 0, "detalhes"), capacity);
    EXPECT_EQ(count(doc, 1, "detalhes"), 0);
    EXPECT_EQ(count(doc, 1, "sumario"), 1);
    EXPECT_EQ(footer(doc, 0), sums("À TRANSPORTAR", capacity));
    EXPECT_EQ(carried(doc, 1), sums("TRANSPORTE", capacity));
    // The last page prints no row of its own, yet its total has to be that of the whole book. A
    // sum restarted on each page would give zero here.
    EXPECT_EQ(footer(doc, 1), sums("TOTAL", capacity));
}

TEST_F(SummaryReportsDbTest, BookLinesCodesAndBlanks) {
    insertStored(db(), "10/03/2015", {0, "E", "01", 1, 86, "215.00", "21.50", "3.87", "193.50"});
    insertStored(db(), "10/03/2015", {1, "F", "01", 500, 500, "0.05", "0", "0", "0.05"}, "5102");
    insertStored(db(), "11/03/2015", {0, "X", "01", 7, 9, "30.00", "3.00", "0.54", "27.00"});
    insertStored(db(), "11/03/2015", {1, "E", "01", 10, 20, "40.00", "4.00", "0.72", "36.00"}, "5102");
    const Document doc = book("10/03/2015", "11/03/2015");
    ASSERT_EQ(doc.pages.size(), 1u);
    // E and F are printed as words, while a type such as X is printed as stored and gets no
    // series, although the row has 01.
    EXPECT_EQ(texts(doc, 0, "detalhes", "especie"), (QStringList{"BILHETE", "NF", "X", "BILHETE"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "serie"), (QStringList{"UNICA", "UNICA", "", "UNICA"}));
    // A range whose first and last tickets are equal prints as one number, as with 500.
    EXPECT_EQ(texts(doc, 0, "detalhes", "numeros"), (QStringList{"1 a 86", "500", "7 a 9", "10 a 20"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "dia"), (QStringList{"10", "10", "11", "11"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "mes"), (QStringList{"03", "03", "03", "03"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "uf").value(0), "RJ");
    EXPECT_EQ(texts(doc, 0, "detalhes", "valor"), (QStringList{"215.00", "0.05", "30.00", "40.00"}));
    // A zero amount in a line is printed as a single space, not as 0.00. The footer does print its
    // zeros, as the last check shows.
    EXPECT_EQ(texts(doc, 0, "detalhes", "base"), (QStringList{"21.50", " ", "3.00", "4.00"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "icms"), (QStringList{"3.87", " ", "0.54", "0.72"}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "isen"), (QStringList{" ", " ", " ", " "}));
    EXPECT_EQ(texts(doc, 0, "detalhes", "aliq").value(0), "18.00");
    // Two codes, the lower in text order first, each with its own rows.
    EXPECT_EQ(texts(doc, 0, "sumario", "mm0"), QStringList{"5102\n5357"});
    // One box holds a text line for each code, in the order of mm0: 5102 has 0.05 + 40.00 and 5357
    // has 215.00 + 30.00. The codes alternate with the days in the rows, so the sums have to be
    // gathered by code over the whole book.
    EXPECT_EQ(texts(doc, 0, "sumario", "mm1"), QStringList{"40.05\n245.00"});
    EXPECT_EQ(texts(doc, 0, "sumario", "mm5"), QStringList{"36.05\n220.50"});
    // The footer covers both codes, so its value is the sum of the two above: 40.05 + 245.00 =
    // 285.05.
    EXPECT_EQ(footer(doc, 0), (QStringList{"TOTAL", "285.05", "28.50", "5.13", "0.00", "256.55"}));
}

TEST_F(SummaryReportsDbTest, ABookWithoutRowsPrintsOnePage) {
    const Document doc = book("01/03/2015", "31/03/2015", 5);
    // An empty period still gives a page with its number and a footer of zeros, so callers can
    // rely on there being a first page.
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(texts(doc, 0, "titulo", "pagina"), QStringList{"5"});
    EXPECT_EQ(footer(doc, 0), (QStringList{"TOTAL", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(SummaryReportsDbTest, TermsDifferOnlyInTheirWording) {
    vkd::revenues::TermValues v{"0003", "0200", {}, day("12/03/2015")};
    // The values are given by position, so their order must match the fields of the company's
    // record.
    v.company = {"VIAÇÃO DEMONSTRAÇÃO LTDA", "RUA DAS FLORES, 10", "33200012345", "16/03/1987",
                 "12.345.678/0001-95", "RIO DE JANEIRO", "HELENA CASTANHEIRA", "RJ-045123/O-7",
                 "OTÁVIO BRANDÃO LEME", "123.456.789-09"};
    // The month is filled with blanks to ten characters before "de": Marco is followed by five and
    // Janeiro by three. The spaces are part of the expected text, and Marco is written without its
    // cedilla.
    EXPECT_EQ(vkd::revenues::placeAndDate("RIO DE JANEIRO", day("12/03/2015")), "RIO DE JANEIRO, 12 de Marco     de 2015");
    Tqr_abertura opening;
    Tqr_encerra closing;
    // The same values go into both reports before they are laid out, so any difference found below
    // comes from the forms themselves.
    vkd::revenues::fillTermLabels(opening.Relat, v);
    vkd::revenues::fillTermLabels(closing.Relat, v);
    const Document a = vkd::report::layout(opening.Relat), e = vkd::report::layout(closing.Relat);
    ASSERT_EQ(a.pages.size(), 1u);
    ASSERT_EQ(e.pages.size(), 1u);
    savePage(a, 0, "termo-abertura");
    EXPECT_EQ(a.title, "Termo de Abertura");
    EXPECT_EQ(e.title, "Termo de Encerramento");
    const auto& ab = a.pages[0].bands.at(0).boxes;
    const auto& eb = e.pages[0].bands.at(0).boxes;
    // The boxes are compared by position, which makes sense only if both terms have the same
    // number of them.
    ASSERT_EQ(ab.size(), eb.size());
    QStringList differ;
    // A box counts as different when its text or its place differs. A label moved in only one of
    // the two forms is therefore caught as well.
    for (size_t i = 0; i < ab.size(); ++i)
        if (ab[i].text != eb[i].text || ab[i].rect != eb[i].rect) differ << ab[i].name();
    // Checked as fatal before the list is indexed. The failure message names the boxes, so an
    // unplanned difference can be found at once.
    ASSERT_EQ(differ.size(), 3) << differ.join(", ").toStdString();
    EXPECT_EQ(differ[0], "heading");
    EXPECT_EQ(differ[2], "spread");
    const auto* aBand = &a.pages[0].bands.at(0);
    const auto* eBand = &e.pages[0].bands.at(0);
    EXPECT_EQ(aBand->text("heading"), "TERMO  DE  ABERTURA");
    EXPECT_EQ(eBand->text("heading"), "TERMO  DE  ENCERRAMENTO");
    EXPECT_EQ(aBand->text(differ[1]), "e que servirá de");
    EXPECT_EQ(eBand->text(differ[1]), "e que serviu de");
    EXPECT_EQ(aBand->text("a1"), "LIVRO NÚMERO 0003");
    EXPECT_EQ(aBand->text("a2"), "0200");
    EXPECT_EQ(aBand->text("a3"), "1");
    // The number of leaves appears twice in the term, here and in a2, and both must have the same
    // four digits.
    EXPECT_EQ(aBand->text("a12"), "0200");
    EXPECT_EQ(aBand->text("livros"), "de  LIVRO  DE  REGISTRO  DE  SAÍDA  Nº");
    EXPECT_EQ(aBand->text("a9"), "16/03/1987");
    EXPECT_EQ(aBand->text("a13"), "RIO DE JANEIRO, 12 de Marco     de 2015");
    EXPECT_EQ(aBand->text("a15"), "CRC: RJ-045123/O-7");
    EXPECT_EQ(aBand->text("a17"), "CPF: 123.456.789-09");
}

// Through the print panel: the book's refusals, and a term with the
// company's row.
class SummaryPanelDbTest : public SummaryReportsDbTest {
protected:
    // Returns the form with its print panel opened by a click on Imprimir, or null if the registry
    // has no such form, so callers must test the result before using it.
    std::unique_ptr<TT_Vodrik> open() {
        std::unique_ptr<TT_Vodrik> f(vkd::shell::FormRegistry::instance().get<TT_Vodrik>("T_Vodrik"));
        if (!f) return f;
        f->show();
        EXPECT_TRUE(vkd::test::activate(f.get()));
        QTest::mouseClick(f->Imprimir, Qt::LeftButton);
        return f;
    }
    static void typeInto(QWidget* field, const QString& text) {
        vkd::ui::returnFocus(field);
        // The old text is selected so that typing replaces it.
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        // The Tab takes the focus away, as when a user moves on to the next field. It goes to the
        // widget that has the focus after the typing, which need not be `field` itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Runs `act` and tells whether a preview appeared meanwhile. The timer can fire only while
    // `act` runs an event loop, as a modal preview does. It then copies the document, if asked to,
    // and closes the window, so that `act` can return. When `act` ends without a preview, as after
    // a refusal, the result is false.
    static bool previewShown(const std::function<void()>& act, Document* doc = nullptr) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<vkd::report::PreviewWindow*>(w); p && p->isVisible() && !seen) {
                    seen = true;
                    // Copied before the window is closed, so the caller can read it when the
                    // preview is gone.
                    if (doc) *doc = p->document();
                    p->close();
                }
        });
        poll.start();
        act();
        return seen;
    }
};

TEST_F(SummaryPanelDbTest, TheBookRefusesToStartWithoutItsNumbers) {
    lines("10/03/2015", 2);
    auto f = open();
    ASSERT_TRUE(f);
    f->paginas->setCurrentIndex(1);
    typeInto(f->d1, "10/03/2015");
    typeInto(f->d2, "31/03/2015");
    // The two dates are enough to enable the button. The missing numbers are refused only on the
    // click, one at a time and the book's first, so each refusal needs its own click.
    ASSERT_TRUE(f->imp1->isEnabled());
    EXPECT_FALSE(previewShown([&] { QTest::mouseClick(f->imp1, Qt::LeftButton); }));
    EXPECT_EQ(messages.last(), "Indique o Número do Livro de Saída");
    typeInto(f->n_livro, "3");
    EXPECT_FALSE(previewShown([&] { QTest::mouseClick(f->imp1, Qt::LeftButton); }));
    EXPECT_EQ(messages.last(), "Indique o Número da primeira página do Livro de Saída");
    typeInto(f->n_pag, "12");
    Document doc;
    EXPECT_TRUE(previewShown([&] { QTest::mouseClick(f->imp1, Qt::LeftButton); }, &doc));
    ASSERT_EQ(doc.pages.size(), 1u);
    // The book's number is printed as typed, unlike in the terms, where 3 becomes 0003.
    EXPECT_EQ(texts(doc, 0, "titulo", "cabec"), QStringList{"LIVRO DE REGISTRO DE SAÍDAS Nº 3"});
    EXPECT_EQ(texts(doc, 0, "titulo", "pagina"), QStringList{"12"});
    EXPECT_EQ(count(doc, 0, "detalhes"), 2);
}

TEST_F(SummaryPanelDbTest, TheClosingTermFromThePanel) {
    vkd::schema::insertRow(db(), "CTBEMPR2",
                      {{"E_CO", "001"}, {"E_NO", "VIAÇÃO DEMONSTRAÇÃO LTDA"}, {"E_NO2", "VIAÇÃO DEMONSTRAÇÃO S/A"},
                       {"E_CID", "NITEROI"}, {"E_CGC", "12.345.678/0001-95"}, {"E_FUN", day("16/03/1987")}});
    auto f = open();
    ASSERT_TRUE(f);
    // The terms are the tab on which the panel opens, so this test does not choose one, unlike the
    // one for the book.
    ASSERT_EQ(f->paginas->currentIndex(), 2);
    f->termo->setCurrentIndex(1);
    typeInto(f->emissao, "05/01/2016");
    typeInto(f->nlivro, "3");
    // A term needs its number of leaves before the button is enabled, whereas the book refuses
    // with a message after the click.
    EXPECT_FALSE(f->imp1->isEnabled());
    typeInto(f->nfolhas, "150");
    ASSERT_TRUE(f->imp1->isEnabled());
    Document doc;
    EXPECT_TRUE(previewShown([&] { QTest::mouseClick(f->imp1, Qt::LeftButton); }, &doc));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& band = doc.pages[0].bands.at(0);
    EXPECT_EQ(doc.title, "Termo de Encerramento");
    EXPECT_EQ(band.text("a1"), "LIVRO NÚMERO 0003");
    EXPECT_EQ(band.text("a2"), "0150");
    // Both names are filled in the row, and the term prints E_NO2 and not E_NO.
    EXPECT_EQ(band.text("a6").toStdString(), "VIAÇÃO DEMONSTRAÇÃO S/A");
    EXPECT_EQ(band.text("a9"), "16/03/1987");
    EXPECT_EQ(band.text("a13"), "NITEROI, 05 de Janeiro   de 2016");
    // The row was inserted without this value, so the label is printed with nothing after it.
    EXPECT_EQ(band.text("a15"), "CRC: ");
}

}  // namespace
