/*
 * Lays out small reports and checks the finished document: which bands land on which sheet, where,
 * and with what text. Bands, groups and elements are set up first, rows or a source are given to
 * the report, and layout then runs the report's events while it places bands. Many tests keep
 * totals or flags in local variables that those events share, so the order in which events run is
 * itself under test. Lengths are in millimetres.
 */
#include "ReportFixtures.h"

#include <gtest/gtest.h>
#include <optional>

using namespace vkd::report;
using namespace vkd::report::test;
using vkd::Money;

namespace {

// Laying out measures the texts, which needs the fonts of an application.
class WithApplication : public ::testing::Environment {
public:
    void SetUp() override { ensureApplication(); }
};
// The framework owns the environment once it is added and sets it up before the first test. The
// variable exists to have the registration run during static initialisation.
[[maybe_unused]] auto* const withApplication = ::testing::AddGlobalTestEnvironment(new WithApplication);

// N runs from 1 to n without gaps, so a test can tell a lost, repeated or reordered row from the
// printed numbers.
std::vector<Row> numbered(int n) {
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i) rows.push_back(row({{"N", i}}));
    return rows;
}

int countNamed(const Page& p, const QString& name) { return int(p.bandsNamed(name).size()); }

// Page header 20 mm, page footer 10 mm, details 10 mm: 25 details a sheet.
struct Listing {
    // The report is declared first because the bands below are made by it. Their references are
    // used after further bands were added, so the report has to keep its bands at fixed addresses.
    Report r{QStringLiteral("Listagem")};
    Band& header = r.addBand(BandKind::PageHeader, 20, QStringLiteral("cab"));
    Band& detail = r.addBand(BandKind::Detail, 10, QStringLiteral("det"));
    Band& footer = r.addBand(BandKind::PageFooter, 10, QStringLiteral("rod"));

    Listing() {
        // The body runs from 10 to 290 mm: 280 less the header's 20 and the footer's 10 leaves 250
        // for details.
        tallBody(r);
        header.addSystemData(QStringLiteral("pag"), {170, 2, 20, 4}, SystemField::PageNumber);
        detail.addField(QStringLiteral("n"), {0, 1, 20, 4}, QStringLiteral("N"));
    }
};

}  // namespace

TEST(ReportLayout, DetailsPaginateWithHeadersAndFootersOnEverySheet) {
    Listing l;
    l.r.setRows(numbered(60));
    const Document doc = layout(l.r);
    ASSERT_EQ(doc.pages.size(), 3u);
    const int expected[] = {25, 25, 10};
    // Runs on across the sheets and is not reset for each one, so a row lost or printed twice at a
    // break shifts the numbers after it.
    int next = 1;
    for (size_t p = 0; p < 3; ++p) {
        const Page& page = doc.pages[p];
        EXPECT_EQ(page.number, int(p) + 1);
        EXPECT_EQ(page.bands.front().name, QStringLiteral("cab"));
        EXPECT_EQ(page.bands.front().text(QStringLiteral("pag")), QString::number(p + 1));
        EXPECT_EQ(page.bands.back().name, QStringLiteral("rod"));
        EXPECT_DOUBLE_EQ(page.bands.back().rect.top(), 280.0);  // at the foot of the body
        const auto details = page.bandsNamed(QStringLiteral("det"));
        // Asserted, as front() below needs at least one detail.
        ASSERT_EQ(int(details.size()), expected[p]);
        EXPECT_DOUBLE_EQ(details.front()->rect.top(), 30.0);
        for (const auto* d : details) EXPECT_EQ(d->text(QStringLiteral("n")), QString::number(next++));
    }
    // Repeated headers and footers are marked as such for the spreadsheet.
    EXPECT_FALSE(doc.pages[0].bands.front().repeat);
    EXPECT_TRUE(doc.pages[1].bands.front().repeat);
    // Headers and footers are marked from opposite ends: the first header counts as the original,
    // but for footers it is the last one, so the earlier ones are the repeats.
    EXPECT_TRUE(doc.pages[0].bands.back().repeat);
    EXPECT_FALSE(doc.pages[2].bands.back().repeat);
}

// A long report's progress: each sheet is told as it starts, in order,
// before anything is placed on it.
TEST(ReportLayout, EachSheetIsToldAsItStarts) {
    Listing l;
    l.r.setRows(numbered(60));
    std::vector<int> told;
    std::vector<int> detailsBefore;
    int details = 0;
    // Counts a detail once it is placed, so the number seen when a sheet starts does not include
    // the row that is moving to it.
    l.detail.afterPrint = [&](BandEvent&) { ++details; };
    LayoutOptions options;
    options.pageStarted = [&](int page) {
        told.push_back(page);
        detailsBefore.push_back(details);
    };
    const Document doc = layout(l.r, options);
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    // Row 26 is the first that does not fit: sheet 2 starts with 25 details placed, before that
    // row is counted.
    EXPECT_EQ(detailsBefore, (std::vector<int>{0, 25, 50}));
    EXPECT_EQ(doc.pages.size(), 3u);
}

TEST(ReportLayout, HeightSetByBeforePrintIsTheHeightThatIsFitted) {
    // Each row brings its own height. Row 25 would fit at the design height
    // but not at the height its event sets; row 51's design height would not
    // fit but the one it gets does.
    Listing l;
    std::vector<Row> rows;
    for (int i = 1; i <= 60; ++i) rows.push_back(row({{"N", i}, {"H", i == 25 ? 15.0 : 10.0}}));
    l.r.setRows(rows);
    // At a height of 60 four details would fill a sheet, so the counts below can come only from
    // the heights the event sets.
    l.detail.height = 60;
    int events = 0;
    l.detail.beforePrint = [&](BandEvent& e) {
        ++events;
        e.band.height = e.value(QStringLiteral("H")).toDouble();
    };
    const Document doc = layout(l.r);
    EXPECT_EQ(events, 60);  // a moved band does not run its event again
    ASSERT_EQ(doc.pages.size(), 3u);
    const auto first = doc.pages[0].bandsNamed(QStringLiteral("det"));
    const auto second = doc.pages[1].bandsNamed(QStringLiteral("det"));
    // Rows 1 to 24 take 240 of the 250 mm; row 25 would end at 255 and moves.
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(second.front()->text(QStringLiteral("n")), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(second.front()->rect.height(), 15.0);
    // Page 2: 15 + 23 * 10 = 245; row 49 would end at 255.
    EXPECT_EQ(second.size(), 24u);
    // Rows 49 to 60.
    EXPECT_EQ(doc.pages[2].bandsNamed(QStringLiteral("det")).size(), 12u);
}

TEST(ReportLayout, SuppressedBandTakesNoRoomAndStartsNoSheet) {
    Listing l;
    l.r.setRows(numbered(35));
    int notPrinted = 0;
    l.detail.beforePrint = [](BandEvent& e) { e.print = e.value(QStringLiteral("N")).toInt() <= 20 ||
                                                       e.value(QStringLiteral("N")).toInt() % 2 == 0; };
    // The event after printing also runs for a suppressed band, with printed false.
    l.detail.afterPrint = [&](BandEvent& e) { notPrinted += e.printed ? 0 : 1; };
    // 20 + the 7 even rows of 21..35 = 27 printed: 25 on page 1, 2 on page 2.
    Document doc = layout(l.r);
    // The odd rows from 21 to 35. Checked before the second layout, because the same event would
    // go on adding to the counter.
    EXPECT_EQ(notPrinted, 8);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[1].bandsNamed(QStringLiteral("det")).size(), 2u);

    // A full sheet followed only by suppressed rows gets no further sheet.
    l.r.setRows(numbered(30));
    l.detail.beforePrint = [](BandEvent& e) { e.print = e.value(QStringLiteral("N")).toInt() <= 25; };
    doc = layout(l.r);
    // The 25 printed rows fill the sheet to the last millimetre. Rows 26 to 30 must not ask for
    // room before their event has turned them off.
    EXPECT_EQ(doc.pages.size(), 1u);
}

TEST(ReportLayout, CarriedTotalsFollowTheDetailThatMovesToTheNextSheet) {
    // The output-book pattern: the detail's event adds its amount to the
    // running total before the engine knows whether the detail fits; the page
    // footer, run at the break while the moved row is current, carries the
    // total of the rows printed so far, and the next sheet's header opens with
    // it. A page total summed after printing counts the moved row on the
    // sheet where it lands.
    Report r(QStringLiteral("Livro"));
    tallBody(r);
    Band& header = r.addBand(BandKind::PageHeader, 20, QStringLiteral("titulo"));
    Band& detail = r.addBand(BandKind::Detail, 10, QStringLiteral("detalhes"));
    Band& footer = r.addBand(BandKind::PageFooter, 10, QStringLiteral("resumo"));
    header.addLabel(QStringLiteral("t1"), {150, 14, 30, 4}, {});
    detail.addField(QStringLiteral("vlr"), {150, 1, 30, 4}, QStringLiteral("TT_VLR"), QStringLiteral("#,##0.00"));
    footer.addLabel(QStringLiteral("tt0"), {0, 1, 40, 4}, {});
    footer.addLabel(QStringLiteral("tt1"), {150, 1, 30, 4}, {});
    footer.addLabel(QStringLiteral("pagina"), {100, 1, 30, 4}, {});

    std::vector<Row> rows;
    for (int i = 1; i <= 70; ++i) {
        // The test adds the amounts up again from their printed text, which has two decimals; a
        // finer amount would be rounded there and the sums would differ.
        const Money v = Money::fromUnits(int64_t(i) * 1234500 + (i % 7) * 100);  // whole cents
        // Every ninth row is 25 mm high instead of 10, so the breaks do not fall after the same
        // number of rows on each sheet.
        rows.push_back(row({{"TT_VLR", moneyValue(v)}, {"ALTO", i % 9 == 0}}));
    }
    r.setRows(rows);

    Money running, carried, pageTotal;
    bool firstPage = true;
    // The events share these variables, which outlive a layout, so they are cleared at the start
    // of a run.
    r.beforePrint = [&](ReportEvent&) { running = carried = pageTotal = Money(); firstPage = true; };
    header.beforePrint = [&](BandEvent& e) {
        // The carried line shows from the second sheet on.
        e.band.height = firstPage ? 10 : 20;
        // The footer of the sheet before has already set carried by the time this header runs.
        r.element(QStringLiteral("t1")).setMoney(carried);
        r.element(QStringLiteral("t1")).visible = !firstPage;
        firstPage = false;
    };
    detail.beforePrint = [&](BandEvent& e) {
        // The height is set here because the engine decides on the fit after this event.
        e.band.height = e.value(QStringLiteral("ALTO")).toBool() ? 25 : 10;  // before the fit decision
        // Added once per row: a detail that moves to the next sheet does not run this event again
        // there.
        running += e.money(QStringLiteral("TT_VLR"));
    };
    detail.afterPrint = [&](BandEvent& e) {
        // A detail that moves reaches this event after the old sheet's footer has run, so its
        // amount goes to the new sheet.
        if (e.printed) pageTotal += e.money(QStringLiteral("TT_VLR"));
    };
    footer.beforePrint = [&](BandEvent& e) {
        carried = running;
        // The moving detail has already been added to the running total but is not on this sheet.
        // With 300 printed and a row of 40 moving, running is 340 and carried has to be 300.
        if (e.movingBand() == &detail) carried -= e.money(QStringLiteral("TT_VLR"));
        // At a break a band is moving; the footer that closes the report has none, which is what
        // tells the final total from a carried one.
        r.element(QStringLiteral("tt0")).setText(e.movingBand() ? QStringLiteral("À TRANSPORTAR") : QStringLiteral("TOTAL"));
        r.element(QStringLiteral("tt1")).setMoney(carried);
        r.element(QStringLiteral("pagina")).setMoney(pageTotal);
    };
    // Cleared after the footer has shown it, so the next sheet starts from zero.
    footer.afterPrint = [&](BandEvent&) { pageTotal = Money(); };

    const Document doc = layout(r);
    ASSERT_GE(doc.pages.size(), 3u);
    Money cumulative;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Page& page = doc.pages[p];
        Money onPage;
        // Sums the printed text, not the rows, so the expected totals do not depend on the
        // variables the events keep.
        for (const auto* d : page.bandsNamed(QStringLiteral("detalhes")))
            onPage += Money::parseOrThrow(d->text(QStringLiteral("vlr")));
        cumulative += onPage;
        const auto foot = page.bandsNamed(QStringLiteral("resumo"));
        ASSERT_EQ(foot.size(), 1u) << p;
        EXPECT_EQ(foot[0]->text(QStringLiteral("pagina")), onPage.format(u"#,##0.00")) << "page " << p + 1;
        EXPECT_EQ(foot[0]->text(QStringLiteral("tt1")), cumulative.format(u"#,##0.00")) << "page " << p + 1;
        const bool last = p + 1 == doc.pages.size();
        EXPECT_EQ(foot[0]->text(QStringLiteral("tt0")), last ? QStringLiteral("TOTAL") : QStringLiteral("À TRANSPORTAR"));
        const auto head = page.bandsNamed(QStringLiteral("titulo"));
        ASSERT_EQ(head.size(), 1u);
        if (p == 0) {
            // An element hidden by its event leaves no box at all, not an empty one.
            EXPECT_EQ(head[0]->box(QStringLiteral("t1")), nullptr);
        } else {
            // What came before this sheet, which is the total the previous footer carried.
            EXPECT_EQ(head[0]->text(QStringLiteral("t1")), (cumulative - onPage).format(u"#,##0.00"));
        }
    }
    Money all;
    for (const Row& x : rows) all += toMoney(x.value(QStringLiteral("TT_VLR")));
    // Equal to the sum of the rows, so no detail was dropped or printed twice at a break.
    EXPECT_EQ(cumulative, all);
}

TEST(ReportLayout, NestedGroupFootersPrintWhereTheirGroupsEnd) {
    Report r(QStringLiteral("Disponibilidade"));
    Group& tipo = r.addGroup(QStringLiteral("tipo"), QStringLiteral("T"));
    Group& emp = r.addGroup(QStringLiteral("emp"), QStringLiteral("E"));
    // This key gives the same empty value for every row and would make one group; the event at the
    // start of the report replaces it, so keys have to be read after that event.
    Group& ban = r.addGroup(QStringLiteral("ban"), [](const Row&) { return QVariant(); });
    // The title, printed before the details, sees the first row.
    r.addBand(BandKind::Title, 5, QStringLiteral("tit")).addField(QStringLiteral("first"), {0, 0, 10, 4}, QStringLiteral("ID"));
    Band& detail = r.addBand(BandKind::Detail, 5, QStringLiteral("d"));
    r.addBand(BandKind::Summary, 5, QStringLiteral("sum")).addLabel(QStringLiteral("x"), {0, 0, 10, 4}, QStringLiteral("x"));
    detail.addField(QStringLiteral("id"), {0, 0, 10, 4}, QStringLiteral("ID"));

    // The type group prints nothing at all and runs no event.
    tipo.header().enabled = false;
    tipo.footer().enabled = false;
    int tipoEvents = 0;
    tipo.footer().beforePrint = [&](BandEvent&) { ++tipoEvents; };
    // The company group has its header disabled: only its footer prints.
    emp.header().enabled = false;
    emp.header().height = 5;
    emp.footer().name = QStringLiteral("fEmp");
    emp.footer().height = 5;
    emp.footer().addField(QStringLiteral("last"), {0, 0, 10, 4}, QStringLiteral("ID"));
    emp.footer().addLabel(QStringLiteral("sub"), {50, 0, 30, 4}, {});
    ban.header().name = QStringLiteral("hBan");
    ban.header().height = 5;
    ban.header().addField(QStringLiteral("first"), {0, 0, 10, 4}, QStringLiteral("ID"));
    ban.footer().name = QStringLiteral("fBan");
    ban.footer().height = 5;
    ban.footer().addField(QStringLiteral("last"), {0, 0, 10, 4}, QStringLiteral("ID"));

    // The bank key is chosen when the report starts, as the dialogs do.
    r.beforePrint = [&](ReportEvent&) { ban.key = [](const Row& x) { return x.value(QStringLiteral("B")); }; };
    // A bank footer whose subtotal is zero is suppressed; its after-print
    // still resets the subtotal.
    Money subtotal, companyTotal;
    // The detail event feeds both totals, and each group's footer later clears its own. The
    // company total cannot be cleared with the bank's, since a company spans several banks.
    detail.beforePrint = [&](BandEvent& e) {
        subtotal += e.money(QStringLiteral("V"));
        companyTotal += e.money(QStringLiteral("V"));
    };
    // Bank B2 of company E1 has a single row of zero, so its footer is left out and fBan is
    // missing between the third detail and fEmp.
    ban.footer().beforePrint = [&](BandEvent& e) { e.print = !subtotal.isZero(); };
    ban.footer().afterPrint = [&](BandEvent&) { subtotal = Money(); };
    // Set while the footer is about to print, so the label shows the total of the company that has
    // just ended.
    emp.footer().beforePrint = [&](BandEvent&) { r.element(QStringLiteral("sub")).setMoney(companyTotal); };
    emp.footer().afterPrint = [&](BandEvent&) { companyTotal = Money(); };

    // Rows 3 and 4 have the same bank but different companies. The change in the outer group ends
    // the inner one too, so B2 gets a new header at row 4.
    r.setRows({row({{"T", "1"}, {"E", "E1"}, {"B", "B1"}, {"ID", 1}, {"V", 10}}),
               row({{"T", "1"}, {"E", "E1"}, {"B", "B1"}, {"ID", 2}, {"V", 5}}),
               row({{"T", "1"}, {"E", "E1"}, {"B", "B2"}, {"ID", 3}, {"V", 0}}),
               row({{"T", "2"}, {"E", "E2"}, {"B", "B2"}, {"ID", 4}, {"V", 7}}),
               row({{"T", "2"}, {"E", "E2"}, {"B", "B3"}, {"ID", 5}, {"V", 1}})});
    const Document doc = layout(r);
    ASSERT_EQ(doc.pages.size(), 1u);
    const Page& p = doc.pages[0];
    // Footers close from the inside out, bank before company, and the summary comes after the last
    // of them. No tipo band shows up, though its key changes at row 4.
    EXPECT_EQ(p.bandNames(), (QStringList{"tit", "hBan", "d", "d", "fBan", "hBan", "d", "fEmp", "hBan", "d", "fBan",
                                          "hBan", "d", "fBan", "fEmp", "sum"}));
    EXPECT_EQ(tipoEvents, 0);
    EXPECT_EQ(textsOf(doc, QStringLiteral("tit"), QStringLiteral("first")), QStringList{"1"});
    EXPECT_EQ(textsOf(doc, QStringLiteral("hBan"), QStringLiteral("first")), (QStringList{"1", "3", "4", "5"}));
    // A footer is printed once the next row has shown that the group is over, yet its fields read
    // the last row of the group: 2 and not 3. Row 3 is missing because its footer was suppressed.
    EXPECT_EQ(textsOf(doc, QStringLiteral("fBan"), QStringLiteral("last")), (QStringList{"2", "4", "5"}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("fEmp"), QStringLiteral("last")), (QStringList{"3", "5"}));
    // 10 + 5 + 0 for the first company and 7 + 1 for the second; a total that was not cleared
    // would give 23.
    EXPECT_EQ(textsOf(doc, QStringLiteral("fEmp"), QStringLiteral("sub")), (QStringList{"15.00", "8.00"}));
}

TEST(ReportLayout, PrintIfEmpty) {
    for (bool printIfEmpty : {true, false}) {
        // No rows are set, so both runs start from a report without data.
        Report r(QStringLiteral("Vazio"));
        r.printIfEmpty = printIfEmpty;
        r.addBand(BandKind::PageHeader, 20, QStringLiteral("cab"));
        r.addBand(BandKind::Title, 10, QStringLiteral("tit"));
        r.addBand(BandKind::ColumnHeader, 5, QStringLiteral("col"));
        r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
        Band& sum = r.addBand(BandKind::Summary, 5, QStringLiteral("tot"));
        sum.addLabel(QStringLiteral("tot"), {0, 0, 30, 4}, {});
        bool summaryRowless = false;
        sum.beforePrint = [&](BandEvent& e) {
            // Without rows the summary still prints, but its event has no current row; an event
            // that reads a column has to check this first.
            summaryRowless = !e.hasRow();
            r.element(QStringLiteral("tot")).setMoney(Money());
        };
        Group& g = r.addGroup(QStringLiteral("g"), QStringLiteral("K"));
        // The group footer has a height and would show up if an empty report opened a group.
        g.footer().height = 5;
        int afterPrint = 0;
        r.afterPrint = [&](Report&) { ++afterPrint; };
        const Document doc = layout(r);
        // The closing event runs once in both cases, even when no sheet is made.
        EXPECT_EQ(afterPrint, 1);
        if (printIfEmpty) {
            ASSERT_EQ(doc.pages.size(), 1u);
            // The frame of the report prints without a detail or a group footer.
            EXPECT_EQ(doc.pages[0].bandNames(), (QStringList{"cab", "tit", "col", "tot"}));
            EXPECT_EQ(doc.pages[0].bands.back().text(QStringLiteral("tot")), QStringLiteral("0.00"));
            EXPECT_TRUE(summaryRowless);
        } else {
            EXPECT_TRUE(doc.isEmpty());
        }
    }
}

TEST(ReportLayout, PageHeaderOnFirstSheetAndPageFooterOnLastSheetAreOptions) {
    struct Case {
        const char* what;
        bool headerOnFirst, footerOnLast, headerFirstOnlyByEvent;
        // A sheet without its 20 mm header holds 27 details at most, so 60 rows need three sheets
        // in every case and the lists can all have three counts.
        std::vector<int> headers, footers;  // count per sheet
    };
    const Case cases[] = {
        {"both on", true, true, false, {1, 1, 1}, {1, 1, 1}},
        {"no header on the first sheet", false, true, false, {0, 1, 1}, {1, 1, 1}},
        {"no footer on the last sheet", true, false, false, {1, 1, 1}, {1, 1, 0}},
        {"header on the first sheet only, by its event", true, true, true, {1, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Listing l;
        l.r.setRows(numbered(60));
        l.header.printOnFirstPage = c.headerOnFirst;
        l.footer.printOnLastPage = c.footerOnLast;
        // The band's own option stays on; the event turns it off from the second sheet.
        if (c.headerFirstOnlyByEvent) l.header.beforePrint = [](BandEvent& e) { e.print = e.pageNumber() == 1; };
        const Document doc = layout(l.r);
        ASSERT_EQ(doc.pages.size(), c.headers.size()) << c.what;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(countNamed(doc.pages[p], QStringLiteral("cab")), c.headers[p]) << c.what << " sheet " << p + 1;
            EXPECT_EQ(countNamed(doc.pages[p], QStringLiteral("rod")), c.footers[p]) << c.what << " sheet " << p + 1;
        }
    }
}

TEST(ReportLayout, CompositeJobContinuesOnTheSameSheet) {
    Report a(QStringLiteral("A")), b(QStringLiteral("B")), skipped(QStringLiteral("C"));
    for (Report* r : {&a, &b, &skipped}) {
        tallBody(*r);
        r->addBand(BandKind::Title, 10, r->title + QStringLiteral(".tit"));
        r->addBand(BandKind::Detail, 10, r->title + QStringLiteral(".det"));
        r->addBand(BandKind::Summary, 10, r->title + QStringLiteral(".sum"));
        r->setRows(numbered(3));
    }
    a.addBand(BandKind::PageHeader, 20, QStringLiteral("A.cab"));
    // A report can withdraw from the job in its own opening event; none of its bands are placed,
    // although it has three rows.
    skipped.beforePrint = [](ReportEvent& e) { e.print = false; };
    // The document takes the title of the job and not that of its first report.
    CompositeReport job(QStringLiteral("Disponibilidade Diária"));
    job.add(a);
    job.add(skipped);
    job.add(b);

    Document doc = layout(job);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.title, QStringLiteral("Disponibilidade Diária"));
    EXPECT_EQ(doc.pages[0].bandNames(), (QStringList{"A.cab", "A.tit", "A.det", "A.det", "A.det", "A.sum", "B.tit",
                                                     "B.det", "B.det", "B.det", "B.sum"}));
    // Reports are numbered from 0 by their place in the job, and the skipped one keeps its number,
    // so B is 2 and not 1.
    EXPECT_EQ(doc.pages[0].bands[6].report, 2);
    // Top margin 10, A's page header 20, then A's title, three details and summary at 10 each: B
    // goes on at 80.
    EXPECT_DOUBLE_EQ(doc.pages[0].bands[6].rect.top(), 10 + 20 + 50);

    // A band of B may begin a new sheet; A's page header stays with A.
    b.band(BandKind::Title)->beforePrint = [](BandEvent& e) { e.newPage(); };
    // The job refers to the reports and holds no copies: the event given to B after it was added
    // takes effect in this layout.
    doc = layout(job);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[1].number, 2);
    EXPECT_EQ(doc.pages[1].bandNames(), (QStringList{"B.tit", "B.det", "B.det", "B.det", "B.sum"}));
    // B has no page header, so its title starts right at the top margin.
    EXPECT_DOUBLE_EQ(doc.pages[1].bands[0].rect.top(), 10);
}

TEST(ReportLayout, CompositeReportsKeepTheirOwnPageBands) {
    // B starts below A's last rows and runs over: the sheet it opens has B's
    // page header, and each report's last-sheet footer stays on its sheet.
    Report a(QStringLiteral("A")), b(QStringLiteral("B"));
    // Two equal reports of 20 rows: one fits a sheet, both together do not.
    for (Report* r : {&a, &b}) {
        tallBody(*r);
        r->addBand(BandKind::PageHeader, 20, r->title + QStringLiteral(".cab"));
        r->addBand(BandKind::Detail, 10, r->title + QStringLiteral(".det"));
        r->addBand(BandKind::PageFooter, 10, r->title + QStringLiteral(".rod"));
        r->setRows(numbered(20));
    }
    CompositeReport job;
    job.add(a);
    job.add(b);
    const Document doc = layout(job);
    ASSERT_EQ(doc.pages.size(), 2u);
    const Page& p1 = doc.pages[0];
    EXPECT_EQ(countNamed(p1, QStringLiteral("A.det")), 20);
    // A ends at 230 mm; above A's footer (280) and room for B's own (270),
    // B has 40 mm: 4 rows.
    EXPECT_EQ(countNamed(p1, QStringLiteral("B.det")), 4);
    // B joins a sheet that A opened, and page headers print where a sheet begins.
    EXPECT_EQ(countNamed(p1, QStringLiteral("B.cab")), 0);
    EXPECT_DOUBLE_EQ(p1.bandsNamed(QStringLiteral("A.rod"))[0]->rect.top(), 280);
    // The footers stack upwards from the foot of the body: A's takes 280 to 290, and B's the 10 mm
    // above it.
    EXPECT_DOUBLE_EQ(p1.bandsNamed(QStringLiteral("B.rod"))[0]->rect.top(), 270);
    const Page& p2 = doc.pages[1];
    EXPECT_EQ(p2.bandNames().front(), QStringLiteral("B.cab"));
    // The 16 rows left after the four on the first sheet.
    EXPECT_EQ(countNamed(p2, QStringLiteral("B.det")), 16);
    EXPECT_EQ(countNamed(p2, QStringLiteral("A.cab")) + countNamed(p2, QStringLiteral("A.rod")), 0);
}

TEST(ReportLayout, BandTallerThanASheetDoesNotPageForEver) {
    Report r(QStringLiteral("Alto"));
    r.addBand(BandKind::PageHeader, 20, QStringLiteral("cab"));
    r.addBand(BandKind::Detail, 400, QStringLiteral("det"));
    r.setRows(numbered(3));
    const Document doc = layout(r);
    // A detail of 400 mm fits no sheet, so it is placed on a fresh one regardless. Moving it on
    // until it fitted would never end.
    ASSERT_EQ(doc.pages.size(), 3u);
    for (const Page& p : doc.pages) EXPECT_EQ(p.bandNames(), (QStringList{"cab", "det"}));
}

TEST(ReportLayout, GroupHeaderMayBeginANewSheet) {
    // A bank class of its own begins a new sheet, before the header of its
    // first bank; the column header repeats there.
    Report r(QStringLiteral("Movimentação"));
    r.addBand(BandKind::ColumnHeader, 5, QStringLiteral("col"));
    Group& g = r.addGroup(QStringLiteral("banco"), QStringLiteral("BAN"));
    g.header().height = 5;
    g.header().name = QStringLiteral("hb");
    r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    QString kept;
    // X matches no class in the rows, so the first group header asks for a new sheet as well;
    // resetting it here makes a second run start the same way.
    r.beforePrint = [&](ReportEvent&) { kept = QStringLiteral("X"); };
    g.header().beforePrint = [&](BandEvent& e) {
        const QString cls = e.value(QStringLiteral("NE")).toString();
        if (cls != kept) {
            kept = cls;
            // Asked for on a sheet that holds nothing but its column header, this starts no
            // further sheet.
            e.newPage();
        }
    };
    r.setRows({row({{"BAN", "001"}, {"NE", "E"}}), row({{"BAN", "002"}, {"NE", "E"}}),
               row({{"BAN", "003"}, {"NE", "N"}})});
    const Document doc = layout(r);
    ASSERT_EQ(doc.pages.size(), 2u);  // the first class starts on the first sheet, not a blank one
    // Banks 001 and 002 share a class, so the second header finds kept unchanged and stays on the
    // sheet.
    EXPECT_EQ(doc.pages[0].bandNames(), (QStringList{"col", "hb", "det", "hb", "det"}));
    EXPECT_EQ(doc.pages[1].bandNames(), (QStringList{"col", "hb", "det"}));
}

TEST(ReportLayout, ElementsAreCopiedAsTheirEventsLeftThem) {
    Report r(QStringLiteral("Extrato"));
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    d.addField(QStringLiteral("dat"), {0, 0, 20, 4}, QStringLiteral("DAT"), QStringLiteral("dd/mm/yyyy"));
    d.addField(QStringLiteral("val"), {100, 0, 30, 4}, QStringLiteral("VAL"), QStringLiteral("#,##0.00")).alignRight();
    // The reference is kept for the event, which changes this one element for each row. The layout
    // has to copy its state as every band is placed, or the rows would all end up with the look of
    // the last one.
    Element& ent = d.addLabel(QStringLiteral("ent"), {140, 0, 30, 4}, {});
    d.addShape({0, 4.5, 190, 0.5}, ShapeKind::HorizontalLine);
    d.addSystemData(QStringLiteral("hoje"), {170, 0, 20, 4}, SystemField::Date);
    d.beforePrint = [&](BandEvent& e) {
        const Money v = e.money(QStringLiteral("VAL"));
        ent.setMoney(v);
        // The number holds red in its lowest byte: 191 is a plain red of 191, and 0 is black.
        ent.setColor(v.isNegative() ? 191 : 0);
        ent.setBold(v.isNegative());
        ent.setBackground(15262695);
        // A zero amount hides the element for that row. The flag is set on every row, so it also
        // comes back after a hidden one.
        ent.visible = !v.isZero();
    };
    r.setRows({row({{"DAT", QDate(2024, 3, 5)}, {"VAL", moneyValue(money("1234567.891"))}}),
               row({{"DAT", QDate(2024, 3, 6)}, {"VAL", moneyValue(money("-0.5"))}}),
               row({{"DAT", QVariant()}, {"VAL", moneyValue(Money())}})});
    const Document doc = layout(r, fixedClock());
    const auto& bands = doc.pages.at(0).bands;
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_EQ(bands[0].text(QStringLiteral("dat")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(bands[0].text(QStringLiteral("val")), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(bands[0].box(QStringLiteral("val"))->look().align, Align::Right);
    EXPECT_EQ(bands[0].text(QStringLiteral("hoje")), QStringLiteral("31/05/2024"));
    EXPECT_EQ(bands[0].box(QStringLiteral("ent"))->look().color, QColor(Qt::black));
    // 15262695 is E8E3E7 in hex; with red in the lowest byte that is E7, E3, E8.
    EXPECT_EQ(bands[0].box(QStringLiteral("ent"))->look().background, QColor(0xE7, 0xE3, 0xE8));
    EXPECT_FALSE(bands[0].box(QStringLiteral("ent"))->look().bold);
    EXPECT_EQ(bands[1].text(QStringLiteral("ent")), QStringLiteral("-0.50"));
    EXPECT_EQ(bands[1].box(QStringLiteral("ent"))->look().color, QColor(191, 0, 0));
    EXPECT_TRUE(bands[1].box(QStringLiteral("ent"))->look().bold);
    EXPECT_EQ(bands[2].box(QStringLiteral("ent")), nullptr);
    // A date without a value prints as empty text, not as an error or a default date.
    EXPECT_EQ(bands[2].text(QStringLiteral("dat")), QString());
    // The element's own left of 100 plus the margin of 10; the band is the first on the sheet, so
    // its top is the margin.
    EXPECT_EQ(bands[0].box(QStringLiteral("val"))->rect, QRectF(110, 10, 30, 4));  // left margin, top margin
}

// A column's boxes share the look its element kept; whatever an event
// changes shows on its own row alone, and the look it changed back to on
// the rows after.
TEST(ReportLayout, AnEventsLookShowsOnItsRowAlone) {
    Report r(QStringLiteral("Extrato"));
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    Element& n = d.addField(QStringLiteral("n"), {0, 0, 20, 4}, QStringLiteral("N"));
    d.beforePrint = [&](BandEvent& e) {
        const bool marked = e.value(QStringLiteral("N")).toInt() == 3;
        // Zero and an empty family put the element back to its inherited type, so the rows after
        // the marked one have to look like the first again.
        n.setPointSize(marked ? 10 : 0).setFamily(marked ? QStringLiteral("Liberation Mono") : QString());
        n.mask = marked ? QStringLiteral("000") : QString();
    };
    r.setRows(numbered(5));
    const Document doc = layout(r);
    const auto bands = doc.pages.at(0).bandsNamed(QStringLiteral("det"));
    ASSERT_EQ(bands.size(), 5u);
    const Box& first = *bands[0]->box(QStringLiteral("n"));
    const Box& marked = *bands[2]->box(QStringLiteral("n"));
    // Compares the shared object itself and not just its values: rows that changed nothing use one
    // look between them.
    EXPECT_EQ(bands[1]->box(QStringLiteral("n"))->sharedLook(), first.sharedLook());
    EXPECT_EQ(marked.look().pointSize, 10);
    EXPECT_EQ(marked.look().family, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(marked.look().mask, QStringLiteral("000"));
    // The mask set by the event applies to the text of that same row, so 3 becomes 003.
    EXPECT_EQ(marked.text, QStringLiteral("003"));
    for (size_t i : {size_t(3), size_t(4)}) {
        const Box& after = *bands[i]->box(QStringLiteral("n"));
        EXPECT_EQ(after.look().pointSize, first.look().pointSize);
        EXPECT_EQ(after.look().family, first.look().family);
        // The mask is gone as well, so row 4 prints as 4 and not as 004.
        EXPECT_EQ(after.look().mask, QString());
        EXPECT_EQ(after.text, QString::number(i + 1));
    }
}

// Rows of one result share their names; a job reads more than one result
// (the opening row of a statement carries other columns than its
// movements), and an event may point a field at another column.
TEST(ReportLayout, FieldsReadTheirColumnWhicheverResultTheRowCameFrom) {
    Report r(QStringLiteral("Documentos"));
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    d.addField(QStringLiteral("for"), {0, 0, 15, 4}, QStringLiteral("D_FOR"));
    Element& nome = d.addField(QStringLiteral("nome"), {20, 0, 60, 4}, QStringLiteral("F_NO"));
    // A supplier without a name prints its code there.
    d.beforePrint = [&](BandEvent& e) {
        // The field is set in both cases, because the element keeps what an earlier row gave it:
        // without the second choice, the rows after 000002 would print their code as well.
        nome.field = e.value(QStringLiteral("F_NO")).toString().isEmpty() ? QStringLiteral("D_FOR") : QStringLiteral("F_NO");
    };
    // Makes a table of column names that several rows share. The names are listed in sorted order,
    // and a row's values follow that same order.
    const auto names = [](std::initializer_list<const char*> sorted) {
        std::vector<QString> out;
        for (const char* n : sorted) out.push_back(QString::fromLatin1(n));
        return std::make_shared<const RowNames>(std::move(out));
    };
    // D_FOR is second in this table and first in the next one, so a position found for one row
    // cannot be used on a row of the other.
    const auto documents = names({"D_DOC", "D_FOR", "F_NO"});
    const auto opening = names({"D_FOR", "F_NO", "Z_OBS"});
    r.setRows({Row(documents, {QStringLiteral("NF-100"), QStringLiteral("000001"), QStringLiteral("AUTO PECAS LTDA")}),
               Row(documents, {QStringLiteral("NF-100"), QStringLiteral("000002"), QString()}),
               Row(opening, {QStringLiteral("000003"), QStringLiteral("VIACAO NORTE"), QStringLiteral("saldo")}),
               Row(opening, {QStringLiteral("000001"), QStringLiteral("AUTO PECAS LTDA"), QString()}),
               row({{"D_FOR", "000004"}, {"F_NO", "POSTO CENTRAL"}}),
               Row(documents, {QStringLiteral("NF-7"), QStringLiteral("000005"), QStringLiteral("GARAGEM SUL")})});
    // Laid out twice, so that whatever the first run left in the fields is put to the test by the
    // second.
    for (int run = 0; run < 2; ++run) {
        const Document doc = layout(r);
        EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("for")),
                  (QStringList{"000001", "000002", "000003", "000001", "000004", "000005"}));
        EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("nome")),
                  (QStringList{"AUTO PECAS LTDA", "000002", "VIACAO NORTE", "AUTO PECAS LTDA", "POSTO CENTRAL",
                               "GARAGEM SUL"}));
    }
    // The second row has no F_NO column at all, which is an error; an F_NO that is there but
    // empty, as in 000002 above, is not.
    r.setRows({Row(opening, {QStringLiteral("000003"), QStringLiteral("VIACAO NORTE"), QStringLiteral("saldo")}),
               Row(names({"D_FOR"}), {QStringLiteral("000006")})});
    try {
        layout(r);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"F_NO\" não existe nos dados do relatório \"Documentos\"."));
    }
}

TEST(ReportLayout, AnEventsColumnsAreReadWhicheverTableTheRowCameFrom) {
    const auto names = [](std::initializer_list<const char*> sorted) {
        std::vector<QString> out;
        for (const char* n : sorted) out.push_back(QString::fromLatin1(n));
        return std::make_shared<const RowNames>(std::move(out));
    };
    // Values are asked for by their place in this list, not in the row: 0 is M_VAL and 1 is
    // C_TIPO, although C_TIPO sorts first in the tables.
    RowColumns columns{"M_VAL", "C_TIPO"};
    // Movements of two reads (other columns, other places), a hand-built row,
    // and a table made anew for a second run.
    const auto movements = names({"C_TIPO", "M_DOC", "M_VAL"});
    const auto transfers = names({"C_TIPO", "M_VAL"});
    // M_VAL is third, second and third again in the shared tables, and the last row returns to the
    // first table after others were read. A position remembered from the row before would fetch a
    // wrong value.
    const std::vector<Row> rows{Row(movements, {QStringLiteral("3"), QStringLiteral("NF 10"), QStringLiteral("45.90")}),
                                Row(transfers, {QStringLiteral("1"), QStringLiteral("3000.00")}),
                                row({{"C_TIPO", "3"}, {"M_VAL", "2180.40"}}),
                                Row(names({"A_OBS", "C_TIPO", "M_VAL"}), {QString(), QStringLiteral("1"), QStringLiteral("12.00")}),
                                Row(movements, {QStringLiteral("1"), QStringLiteral("NF 11"), QStringLiteral("0.10")})};
    QStringList read;
    // Column 1 is read before column 0, so the type comes first in the text.
    for (const Row& r : rows) read << columns.value(r, 1).toString() + u'|' + columns.value(r, 0).toString();
    EXPECT_EQ(read, (QStringList{"3|45.90", "1|3000.00", "3|2180.40", "1|12.00", "1|0.10"}));
    try {
        columns.value(Row(names({"M_VAL"}), {QStringLiteral("1.00")}), 1);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // No report is involved here, so the message names the column alone.
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"C_TIPO\" não existe nos dados do relatório."));
    }
}

TEST(ReportLayout, UnknownNamesAreReportedClearly) {
    Report r(QStringLiteral("Bancos"));
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    d.addField(QStringLiteral("x"), {0, 0, 10, 4}, QStringLiteral("B_XX"));
    r.setRows({row({{"B_CO", "001"}})});
    try {
        layout(r);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo \"B_XX\" não existe nos dados do relatório \"Bancos\"."));
    }
    EXPECT_THROW(r.element(QStringLiteral("nenhum")), ReportError);
    EXPECT_THROW(r.bandNamed(QStringLiteral("nenhuma")), ReportError);
    // A report takes a single detail band, and the second is refused when it is added, not when it
    // is laid out.
    EXPECT_THROW(r.addBand(BandKind::Detail, 5), ReportError);
}

TEST(ReportLayout, CursorSourceIsReadOnceForwardAndEveryRunStartsAgain) {
    Report r(QStringLiteral("Cursor"));
    r.addBand(BandKind::Detail, 5, QStringLiteral("det")).addField(QStringLiteral("n"), {0, 0, 10, 4}, QStringLiteral("N"));
    int opened = 0;
    r.beforePrint = [&](ReportEvent& e) {
        ++opened;
        // The source hands out one row per call and cannot go back. Its counter lives in the
        // function object, so a spent source stays spent and a second run needs the new one that
        // this event sets.
        e.report.setSource([i = 0]() mutable -> std::optional<Row> {
            if (i == 4) return std::nullopt;
            return row({{"N", ++i}});
        });
    };
    for (int run = 0; run < 2; ++run) {
        const Document doc = layout(r);
        EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("n")), (QStringList{"1", "2", "3", "4"}));
    }
    // The opening event runs once per layout, so the rows are not fetched twice within a run.
    EXPECT_EQ(opened, 2);
}

// The boxes of a laid-out job live as long as any band holding them: a page
// or a band copied out of it, the document gone, still reads every box; a
// band grown afterwards keeps the boxes it had; the next layout takes none
// of them.
TEST(ReportLayout, BoxesOutliveTheDocumentTheyWereLaidOutIn) {
    Listing l;
    l.r.setRows(numbered(60));
    std::optional<Page> last;
    std::vector<PlacedBand> moved;
    {
        Document doc = layout(l.r);
        // Copied while the document is alive and read after it is gone.
        last = doc.pages.back();
        // The bands of the first sheet are moved out, not copied, so both ways of taking them from
        // a document are covered.
        for (PlacedBand& b : doc.pages.front().bands) moved.push_back(std::move(b));
    }
    const auto details = last->bandsNamed(QStringLiteral("det"));
    ASSERT_EQ(details.size(), 10u);
    // The last sheet holds rows 51 to 60.
    for (size_t i = 0; i < details.size(); ++i)
        EXPECT_EQ(details[i]->text(QStringLiteral("n")), QString::number(51 + int(i)));
    ASSERT_EQ(moved.size(), 27u);  // header, 25 details, footer
    BoxLook extraLook;
    extraLook.name = QStringLiteral("extra");
    Box extra(std::make_shared<const BoxLook>(extraLook));
    extra.text = QStringLiteral("depois");
    // Forty more boxes make the band's storage grow, which moves its first box while the other
    // bands go on reading theirs.
    for (int i = 0; i < 40; ++i) moved[1].boxes.push_back(extra);
    EXPECT_EQ(moved[1].text(QStringLiteral("n")), QStringLiteral("1"));
    EXPECT_EQ(moved[25].text(QStringLiteral("n")), QStringLiteral("25"));
    // The last band is the footer, which has no element of that name; asking for it gives empty
    // text and no error.
    EXPECT_EQ(moved.back().text(QStringLiteral("pag")), QString());
    EXPECT_EQ(moved.front().text(QStringLiteral("pag")), QStringLiteral("1"));
    // A layout after it, on the blocks the first one left, while bands of
    // that one are still read.
    const Document again = layout(l.r);
    ASSERT_EQ(again.pages.size(), 3u);
    EXPECT_EQ(again.pages.back().bandsNamed(QStringLiteral("det")).back()->text(QStringLiteral("n")), QStringLiteral("60"));
    // Row 25 was taken from the first layout and has to read the same after the second one has
    // placed its own boxes.
    EXPECT_EQ(moved[25].text(QStringLiteral("n")), QStringLiteral("25"));
}
