/*
 * Runs the trial balance dialog in its second and third layouts and checks the text and colours of
 * the two pages it lays out. A test first writes chart rows and movements, then opens the dialog
 * on 31/05/2024, runs the report and reads boxes back by band and box name. Boxes numbered 2, 3, 5
 * and 6 hold month actual, month budget, period actual and period budget; 1 and 4 are for
 * percentages. The period runs from January to May, so a monthly budget counts five times in it.
 * Revenue totals from the first page feed the result lines of the expense page, so a change to the
 * revenue books moves figures on both.
 */
#include "TrialBalanceFixture.h"

#include "platform/ui/Colors.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace vkd::statements::test;
using vkd::Money;
using vkd::statements::Figures;

namespace {

// "Layout 2" and "Layout 2 (2019)": the revenue page by trial-balance group
// with its heading block, the expense page with its result lines.
class TrialBalanceLayoutTwoDbTest : public TrialBalanceTest {
protected:
    // Position of the page within the print job, which is what a band's `report` holds. Both pages
    // use the same band names, such as QRBand2 and detalhes, so a reader must pass this number to
    // tell them apart.
    static constexpr int kRevenue = 0;
    static constexpr int kExpense = 1;

    // The revenue and expense of May 2024 by trial-balance group (see the
    // figures expected in the tests).
    void booksOfMay() {
        // This hides the base fixture's function of the same name, whose rows carry no group. The
        // arguments after the type are inventory, monthly budget, cash summary and group, so the
        // last one decides the revenue footer.
        chart("0101", "PASSAGENS", "1", "", "1000", "0", "1");
        chart("0201", "APLICACOES", "2", "", "100", "0", "2");
        chart("0301", "ALUGUEIS", "1", "", "50", "0", "3");  // operating type, non-operating group
        move("10/05/2024", "0101", "3000");
        // Movements dated before May enter the period columns only: 0101 shows 3,000 for the month
        // and 5,000 for the period.
        move("10/03/2024", "0101", "2000");
        move("20/05/2024", "0201", "200");
        move("15/04/2024", "0201", "300");
        move("20/05/2024", "0301", "100");

        // 5110 has no line of its own: its 800 and 200 print under 5100. Its budget of 999 is
        // there to show up if it were added, since the expected budget is the 200 of 5100 alone,
        // or 1,000 over five months.
        chart("5100", "PESSOAL", "3", "N", "200");
        chart("5110", "SALARIOS", "3", "N", "999");
        chart("7300", "IMPOSTOS", "3", "S", "50");
        chart("8500", "INVESTIMENTOS", "3", "T");
        move("12/05/2024", "5110", "800");
        move("12/01/2024", "5110", "200");
        move("15/05/2024", "7300", "80");
        move("15/05/2024", "8500", "40");
        // Gives INVESTIMENTOS different actuals for month and period, 40 and 60, so that a mix-up
        // of the two columns shows.
        move("10/02/2024", "8500", "20");
    }

    // A movement a test takes back later.
    void extra(const char* date, const QString& account, const char* amount) {
        // The document text differs from the "DOC" that move() writes, so a delete on M_DOC =
        // 'EXTRA' takes back this row and leaves the books as they were.
        movement({date, "001", account, "EXTRA", "MOVIMENTO", amount});
    }

    // `item` is the index in the layout list: 1 is the plain second layout, 2 the 2019 one. A
    // dialog that failed to open is passed on as null, so callers assert on it before use.
    std::unique_ptr<Trec_e_desp> layout(int item) {
        auto d = dialog();
        if (d) d->lay->setCurrentIndex(item);
        return d;
    }

    // The first box `box` of band `band` of the job's report `report`.
    static const vkd::report::Box* boxOf(const vkd::report::Document& doc, int report, const char* band,
                                         const char* box) {
        // Bands repeat over pages, and the search stops at the first one that has the box, whereas
        // texts() collects them all. The pointer is not owned; keep the document alive while using
        // it.
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band)))
                if (b->report == report)
                    if (const auto* x = b->box(QString::fromLatin1(box))) return x;
        return nullptr;
    }
    static QColor colorOf(const vkd::report::Document& doc, int report, const char* band, const char* box) {
        const auto* b = boxOf(doc, report, band, box);
        // A missing box gives an invalid colour, which compares unequal to black as well as to
        // red, so a colour check fails instead of passing by accident.
        return b ? b->look().color : QColor();
    }
    static std::string finalResult(const vkd::report::Document& doc) {
        QStringList cells;
        // Order of the cells: month actual, month budget, period actual, period budget. Because
        // texts() joins repeated bands, an exact match also requires the closing band to print
        // just once.
        for (const char* c : {"t2", "t3", "t5", "t6"}) cells << QString::fromStdString(texts(doc, kExpense, "QRBand3", c));
        return join(cells);
    }
};

// Covers the heading block, where the layouts differ most: the plain one repeats a fixed caption
// with zero amounts, the 2019 one prints what is typed on the dialog's second tab.
TEST_F(TrialBalanceLayoutTwoDbTest, EachLayoutPrintsItsTwoPagesWithItsHeadingBlock) {
    booksOfMay();
    auto d = layout(1);
    ASSERT_TRUE(d);
    const vkd::report::Document two = d->runReport();
    EXPECT_EQ(join(d->chosenPages()), "qr_balancete2a|qr_balancete2b");
    EXPECT_EQ(reports(two), std::set<int>({kRevenue, kExpense}));
    EXPECT_EQ(texts(two, kRevenue, "QRBand1", "titulo"), "Mês Base:  Maio  de  2024");
    EXPECT_EQ(texts(two, kRevenue, "QRBand1", "QRLabel2"), "(valores em mil R$)");
    EXPECT_EQ(texts(two, kRevenue, "QRBand1", "QRLabel5"), "POSIÇÃO");
    // The trace puts the box number in the failure message, as the seven rows share the same
    // expected texts.
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        const std::string n = std::to_string(i);
        EXPECT_EQ(texts(two, kRevenue, "QRBand1", ("pa" + n).c_str()), "Saldo Inicial");
        EXPECT_EQ(texts(two, kRevenue, "QRBand1", ("pb" + n).c_str()), "0.00");
        EXPECT_EQ(texts(two, kRevenue, "QRBand1", ("pc" + n).c_str()), "0.00");
    }
    EXPECT_EQ(texts(two, kRevenue, "QRBand1", "psaldo1"), "");
    EXPECT_EQ(colorOf(two, kRevenue, "QRBand1", "titulo"), QColor(Qt::black));
    EXPECT_EQ(colorOf(two, kExpense, "detalhes", "v2"), QColor(Qt::black));

    // 2019: the conciliation of the "Posição" tab; its texts one place up,
    // zero edits blank, both balances always.
    auto d2019 = layout(2);
    ASSERT_TRUE(d2019);
    const vkd::report::Document zero = d2019->runReport();
    EXPECT_EQ(join(d2019->chosenPages()), "qr_balancete3a|qr_balancete3b");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "QRLabel2"), "");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "QRLabel5"), "RECEITA NO MÊS");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "QRLabel8"), "SALDO CONCILIADO");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "psaldo1"), "0.00");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "psaldo2"), "0.00");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "pa1"), "Agências Terceirizadas");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "pa4"), "Cancelamentos");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "nr01"), " ");
    EXPECT_EQ(texts(zero, kRevenue, "QRBand1", "r04"), " ");
    EXPECT_EQ(texts(zero, kRevenue, "detalhes", "C_DE"), "PASSAGENS|APLICACOES|ALUGUEIS");

    d2019->paginas->setCurrentIndex(1);
    // The caption edits are indexed from 1, so pa[1] prints in pa1, while nr and r are indexed
    // from 0: nr[0] prints in nr01 and r[1] in r02.
    typeInto(d2019->pa[1], "TERCEIROS");
    typeInto(d2019->pa[4], "ESTORNOS");
    typeInto(d2019->psaldo1, "1000");
    typeInto(d2019->nr[0], "100");
    typeInto(d2019->r[1], "30");
    const vkd::report::Document filled = d2019->runReport();
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "pa1"), "TERCEIROS");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "pa4"), "ESTORNOS");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "psaldo1"), "1,000.00");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "nr01"), "100.00");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "nr02"), " ");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "r01"), " ");
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "r02"), "30.00");
    // The closing balance takes off the nr amounts and adds the r amounts: 1,000 - 100 + 30 = 930.
    // The colours follow the sign, red for the part taken off and black for the part added.
    EXPECT_EQ(texts(filled, kRevenue, "QRBand1", "psaldo2"), "930.00");
    EXPECT_EQ(colorOf(filled, kRevenue, "QRBand1", "nr01"), QColor(Qt::red));
    EXPECT_EQ(colorOf(filled, kRevenue, "QRBand1", "r02"), QColor(Qt::black));
    EXPECT_EQ(boxOf(filled, kRevenue, "QRBand1", "QRLabel5")->look().background,
              vkd::ui::colorFromNumber(vkd::statements::TrialBalancePage::kHeadingGround));
    EXPECT_EQ(boxOf(filled, kRevenue, "detalhes", "v1")->look().background,
              vkd::ui::colorFromNumber(vkd::statements::TrialBalancePage::kPercentGround));
}

// The group decides what is operating, not the account type: 0201 is type 2 and counts as
// operating, 0301 is type 1 and does not. Both layouts must give the same figures.
TEST_F(TrialBalanceLayoutTwoDbTest, RevenueGroupsOneAndTwoAreOperatingAndHandedOn) {
    booksOfMay();
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        auto d = layout(item);
        ASSERT_TRUE(d);
        const vkd::report::Document doc = d->runReport();
        // The reference reads the totals of the run just made, so it has to be taken after
        // runReport().
        const auto& run = *d->lastRun();
        EXPECT_EQ(run.totals.receitaMes, money("3300"));
        EXPECT_EQ(run.totals.receitaPeriodo, money("5600"));
        EXPECT_EQ(texts(doc, kRevenue, "detalhes", "v2"), "3,000.00|200.00|100.00");
        EXPECT_EQ(texts(doc, kRevenue, "detalhes", "v4"), "89.3|8.9|1.8");  // of 5600
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "tipo"),
                  "RECEITA OPERACIONAL|RECEITA (FINANCEIRA)|RECEITA NÃO OPERACIONAL");
        // The footer of group 2 carries on from group 1 (3,000 + 200 = 3,200), and group 3 starts
        // again at 100. The footers therefore do not add up to the total of 3,300.
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "s2"), "3,000.00|3,200.00|100.00");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "s3"), "1,000.00|1,100.00|50.00");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "s1"), "90.9|97.0|3.0");  // of 3300
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "s6"), "5,000.00|5,500.00|250.00");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "QRLabel4"), "TOTAL DA RECEITA");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "t2"), "3,300.00");
        // Five months of 1,000 + 100 + 50, that is 5 x 1,150.
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "t6"), "5,750.00");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "t1"), "100.0");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "t4"), "0.00");
        // Operating period actual and period budget happen to be equal at 5,500; the next line,
        // with 100 against 250, is the one that would reveal the two swapped.
        EXPECT_EQ(run.operatingRevenue, figures("3200", "1100", "5500", "5500"));
        EXPECT_EQ(run.nonOperatingRevenue, figures("100", "50", "100", "250"));
        // The dialog's own edits receive the same figures, indexed from 0 in the order of the four
        // columns: ro for operating, rn for non-operating.
        EXPECT_EQ(d->ro[0]->Value(), money("3200"));
        EXPECT_EQ(d->rn[3]->Value(), money("250"));
    }
}

TEST_F(TrialBalanceLayoutTwoDbTest, TransfersAreNeitherRevenueNorExpense) {
    booksWithTransfers();
    for (int item : {1, 2}) {
        SCOPED_TRACE(item);
        auto d = layout(item);
        ASSERT_TRUE(d);
        const vkd::report::Document doc = d->runReport();
        const auto& run = *d->lastRun();
        // Names and totals are the checks that catch a transfer slipping in. The overall result
        // cannot, because counting both sides would give 1,500 - 800, again 700.
        EXPECT_EQ(texts(doc, kRevenue, "detalhes", "C_DE"), "PASSAGENS");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "tipo"), "RECEITA OPERACIONAL");
        EXPECT_EQ(texts(doc, kRevenue, "QRBand3", "t2"), "1,000.00");
        EXPECT_TRUE(run.nonOperatingRevenue.isZero());
        EXPECT_EQ(texts(doc, kExpense, "detalhes", "C_DE"), "PESSOAL");
        EXPECT_EQ(texts(doc, kExpense, "detalhes", "v4"), "100.0");  // of the period's expense 300
        EXPECT_EQ(texts(doc, kExpense, "QRBand2", "rro2"), "700.00");
        EXPECT_EQ(texts(doc, kExpense, "QRBand2", "a2"), "700.00");
        EXPECT_EQ(finalResult(doc), "700.00|0.00|700.00|0.00");
    }
}

TEST_F(TrialBalanceLayoutTwoDbTest, AGroupNotFilledInIsNonOperatingAndPrintsLast) {
    chart("0101", "PASSAGENS", "1", "", "0", "0", "1");
    chart("0102", "SEM GRUPO", "1", "");
    chart("0103", "GRUPO EM BRANCO", "1", "", "0", "0", " ");
    chart("0104", "GRUPO TRES", "1", "", "0", "0", "3");
    move("10/05/2024", "0101", "300");
    move("11/05/2024", "0102", "100");
    move("11/05/2024", "0103", "20");
    move("11/05/2024", "0104", "5");
    auto d = layout(2);
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    // The two accounts without a group tie in the sort, so either order between them is accepted;
    // group 3 must still come before both.
    const std::string rows = texts(doc, kRevenue, "detalhes", "C_DE");
    EXPECT_TRUE(rows == "PASSAGENS|GRUPO TRES|SEM GRUPO|GRUPO EM BRANCO" ||
                rows == "PASSAGENS|GRUPO TRES|GRUPO EM BRANCO|SEM GRUPO")
        << rows;
    // NULL and blank are one group: one footer.
    EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "tipo"),
              "RECEITA OPERACIONAL|RECEITA NÃO OPERACIONAL|RECEITA NÃO OPERACIONAL");
    // Group 3 and the unfilled group have separate footers under one caption, and the second
    // continues the sum: 5, then 5 + 100 + 20 = 125. That last figure is the non-operating total.
    EXPECT_EQ(texts(doc, kRevenue, "QRBand2", "s2"), "300.00|5.00|125.00");
    EXPECT_EQ(d->lastRun()->nonOperatingRevenue.monthReal, money("125"));
}

TEST_F(TrialBalanceLayoutTwoDbTest, ExpenseResultLinesAfterTheirGroupsAndTheFinalResult) {
    booksOfMay();
    auto d = layout(1);
    ASSERT_TRUE(d);
    const vkd::report::Document doc = d->runReport();
    EXPECT_EQ(texts(doc, kExpense, "QRBand1", "QRLabel1"), "DESPESAS OPERACIONAIS");
    EXPECT_EQ(texts(doc, kExpense, "detalhes", "C_DE"), "PESSOAL|IMPOSTOS|INVESTIMENTOS");
    EXPECT_EQ(texts(doc, kExpense, "detalhes", "v2"), "800.00|80.00|40.00");
    // The month share is measured against the "N" expense alone, so the column can pass 100 in
    // total: 80 / 800 is 10.0. The period share uses all three groups, 1,000 + 80 + 60 = 1,140.
    EXPECT_EQ(texts(doc, kExpense, "detalhes", "v1"), "100.0|10.0|5.0");    // of the month basis 800
    EXPECT_EQ(texts(doc, kExpense, "detalhes", "v4"), "87.7|7.0|5.3");      // of the period's expense 1140
    // After "N" only: the totals, the operating result, the result.
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "tt1"), "100.0");
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "tt4"), "");
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "tt2"), "800.00");
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "tt6"), "1,000.00");
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "rro_caption"), "RESULTADO OPERACIONAL");
    // The operating result leaves out group 3 revenue, while the "a" line below it starts from the
    // whole revenue; the two differ by the 100 of 0301.
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "rro2"), "2,400.00");  // 3200 - 800
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "rro5"), "4,500.00");  // 5500 - 1000
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "a2"), "2,500.00");    // 3300 - 800
    EXPECT_EQ(texts(doc, kExpense, "QRBand2", "a6"), "4,750.00");    // 5750 - 1000
    // After "S" only: revenue less "N" and "S".
    EXPECT_EQ(texts(doc, kExpense, "QRBand4", "b_caption"), "RESULTADO LÍQUIDO");
    // 3,300 - 800 - 80. The 40 of the "T" group is not yet taken off here and lowers only the
    // final result, to 2,380.
    EXPECT_EQ(texts(doc, kExpense, "QRBand4", "b2"), "2,420.00");
    EXPECT_EQ(texts(doc, kExpense, "QRBand4", "b3"), "900.00");  // 1150 - 250
    EXPECT_EQ(texts(doc, kExpense, "QRBand4", "b1"), "");
    // At the end: revenue less "N", "S" and "T".
    EXPECT_EQ(finalResult(doc), "2,380.00|900.00|4,460.00|4,500.00");
    EXPECT_EQ(colorOf(doc, kExpense, "QRBand3", "t2"), QColor(Qt::black));

    // A negative final result is red, and black again in the next positive run.
    extra("16/05/2024", "8500", "5000");
    const vkd::report::Document negative = d->runReport();
    // The extra 5,000 lowers month and period actuals alike: 2,380 - 5,000 and 4,460 - 5,000. The
    // budgets do not move, so t3 stays black while t2 and t5 turn red: the colour is set per cell.
    EXPECT_EQ(finalResult(negative), "-2,620.00|900.00|-540.00|4,500.00");
    EXPECT_EQ(colorOf(negative, kExpense, "QRBand3", "t2"), QColor(Qt::red));
    EXPECT_EQ(colorOf(negative, kExpense, "QRBand3", "t3"), QColor(Qt::black));
    EXPECT_EQ(colorOf(negative, kExpense, "QRBand3", "t5"), QColor(Qt::red));
    exec(QStringLiteral("DELETE FROM VKDCAIXA WHERE M_DOC = 'EXTRA'"));
    const vkd::report::Document positive = d->runReport();
    EXPECT_EQ(finalResult(positive), "2,380.00|900.00|4,460.00|4,500.00");
    EXPECT_EQ(colorOf(positive, kExpense, "QRBand3", "t2"), QColor(Qt::black));
    EXPECT_EQ(colorOf(positive, kExpense, "QRBand3", "t5"), QColor(Qt::black));
}

TEST_F(TrialBalanceLayoutTwoDbTest, FinalResultWithOperatingExpenseOnlyAndWithoutAny) {
    booksOfMay();
    // Only the chart rows go; the movements of 7300 and 8500 remain in VKDCAIXA and must no longer
    // count, which the 2,500 below confirms.
    exec(QStringLiteral("DELETE FROM VKDCONTA WHERE C_CO IN ('7300', '8500')"));
    auto d = layout(2);
    ASSERT_TRUE(d);
    const vkd::report::Document onlyN = d->runReport();
    // With no "S" group its result band has nothing to follow, so the final result has to come
    // from the "N" line.
    EXPECT_EQ(texts(onlyN, kExpense, "QRBand4", "b2"), "");
    EXPECT_EQ(texts(onlyN, kExpense, "QRBand2", "a2"), "2,500.00");
    EXPECT_EQ(finalResult(onlyN), "2,500.00|950.00|4,600.00|4,750.00");  // = RESULTADO

    // Without any expense account the final result is the revenue, and a
    // revenue that leaves a negative figure is red.
    exec(QStringLiteral("DELETE FROM VKDCONTA WHERE C_TIPO = '3'"));
    const vkd::report::Document none = d->runReport();
    EXPECT_EQ(texts(none, kExpense, "detalhes", "C_DE"), "");
    EXPECT_EQ(texts(none, kExpense, "QRBand2", "a2"), "");
    // The closing band still prints without a single expense line, carrying the revenue totals
    // unchanged.
    EXPECT_EQ(finalResult(none), "3,300.00|1,150.00|5,600.00|5,750.00");
    EXPECT_EQ(colorOf(none, kExpense, "QRBand3", "t2"), QColor(Qt::black));

    // A negative revenue movement brings the month to 3,300 - 4,000 = -700, so the red figure here
    // comes from revenue with no expense involved.
    extra("20/05/2024", "0301", "-4000");
    const vkd::report::Document refund = d->runReport();
    EXPECT_EQ(texts(refund, kExpense, "QRBand3", "t2"), "-700.00");
    EXPECT_EQ(colorOf(refund, kExpense, "QRBand3", "t2"), QColor(Qt::red));
}

}  // namespace
