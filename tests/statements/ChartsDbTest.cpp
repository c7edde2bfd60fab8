/*
 * Runs the two payment charts, by period and by account, against one small set of accounts and
 * movements, and compares points, titles, legends and marks with sums worked out by hand. A test
 * opens a form, types a period, clicks montar and reads series 1; a separate check ties the other
 * series to it. For the period chart, clicking a point opens the drill-down, whose rows must add
 * up to that point. Toolbar clicks change how the built chart is shown, but a new period, account
 * bound or movement type takes effect in the points at the next montar.
 */
#include "StatementFixture.h"

#include "platform/chart/Chart.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "statements/c_PgtoEfetuado.h"
#include "statements/g_PgtoEfetuado.h"
#include "statements/g_contas.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vkd::statements::test;
using vkd::Money;

namespace {

// The expected figures in the tests are sums over the rows inserted in SetUp(), so a changed or
// added movement means working them out again.
class ChartsDbTest : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be tested here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        account("0101", "RECEITA DE PASSAGENS", "1", "00100");
        account("0301", "COMBUSTIVEIS", "3", "00300");
        account("0302", "PECAS E ACESSORIOS", "3", "00300");
        // The last argument sets this account apart: its 40.00 is missing from the period chart
        // and its drill-down, yet the account chart shows it.
        account("0303", "MULTAS (NAO EMITE)", "3", "00300", "0", "001", "1");
        // The empty name is deliberate test data: the legend line for it must be the code and a
        // space, "0304 ".
        account("0304", "", "3", "00300");
        account("000T", "TRANSFERENCIA - BANCO RECEBEDOR", "1", "00900");
        account("999T", "TRANSFERENCIA - BANCO PAGADOR", "3", "00900");
        // The rows sit on the edges of the filters: 29/02 and 01/03 on both sides of a month's
        // end, a transfer as a pair of equal movements, a receipt among payments, and 999.00 of
        // company 002 that must not enter the sums of 001.
        for (const Movement& m : std::vector<Movement>{
                 {"05/03/2024", "001", "0301", "NF 1", "DIESEL", "250.00"},
                 {"05/03/2024", "237", "0302", "NF 2", "PNEUS", "150.00"},
                 {"12/03/2024", "001", "0302", "NF 3", "FILTROS", "80.00"},
                 {"12/03/2024", "001", "0303", "MULTA", "NAO EMITE", "40.00"},
                 {"12/03/2024", "001", "999T", "TRF", "TRANSFERENCIA", "500.00"},
                 {"12/03/2024", "001", "000T", "TRF", "TRANSFERENCIA", "500.00"},
                 {"13/03/2024", "001", "0101", "REC", "RECEITA", "900.00"},
                 {"13/03/2024", "001", "0301", "NF 9", "OUTRA EMPRESA", "999.00", "", "002"},
                 {"20/11/2023", "001", "0301", "NF 4", "DIESEL", "100.00"},
                 {"31/12/2023", "001", "0302", "NF 5", "PECAS", "60.00"},
                 {"29/02/2024", "001", "0304", "NF 6", "TAXAS", "30.00"},
                 {"01/03/2024", "001", "0304", "NF 7", "TAXAS", "7.00"},
             })
            movement(m);
    }

    // The chart as the menu opens it (created for this use), shown.
    template <class Form>
    std::unique_ptr<Form> openChart(const char* instance) {
        // ASSERT_* needs a function returning void, so a missing form is passed back as null and
        // the caller asserts on it.
        std::unique_ptr<Form> f(vkd::shell::FormRegistry::instance().get<Form>(QString::fromLatin1(instance)));
        if (!f) return f;
        f->show();
        EXPECT_TRUE(vkd::test::activate(f.get()));
        return f;
    }

    // Labels and values are read from series 1 alone; expectSameSeries() extends the result to the
    // others.
    static QStringList labels(const vkd::chart::Chart& c) {
        QStringList out;
        for (const auto& p : c.series(1).points()) out << p.label;
        return out;
    }
    static QStringList values(const vkd::chart::Chart& c) {
        QStringList out;
        for (const auto& p : c.series(1).points()) out << p.value.format(u"#,##0.00");
        return out;
    }
    // Every series holds the same points, all red.
    static void expectSameSeries(const vkd::chart::Chart& c) {
        for (int s = 0; s < c.seriesCount(); ++s) {
            // Equal sizes come first because the loop below indexes both series with the same i. A
            // failure here leaves this helper but not the test that called it.
            ASSERT_EQ(c.series(s).points().size(), c.series(1).points().size());
            for (size_t i = 0; i < c.series(s).points().size(); ++i) {
                EXPECT_EQ(c.series(s).points()[i].value, c.series(1).points()[i].value);
                EXPECT_EQ(c.series(s).points()[i].label, c.series(1).points()[i].label);
                EXPECT_EQ(c.series(s).points()[i].color, QColor(Qt::red));
            }
        }
    }

    // Clicks point `index` of the chart and reads the drill-down it opens:
    // the rows' texts and the sum of their values.
    struct DrillDown {
        bool shown = false;
        QString caption;
        QStringList rows;  // the six cells joined by "|"
        Money total;
        bool valueInSight = false;  // the VALOR column whole inside the grid
    };
    // Works through two callbacks: the first clicks the point, the second receives the dialog this
    // opens, copies what the test needs into `seen` and closes it with BitBtn2. If no dialog
    // appears, the rows stay empty and the total stays at its initial value.
    static DrillDown clickPoint(TQvl_g_PgtoEfetuado& chart, int index) {
        DrillDown seen;
        const QPoint at = chart.Chart1->pointPosition(index);
        seen.shown = vkd::reports::test::whileModal(
            [&] { QTest::mouseClick(chart.Chart1->viewport(), Qt::LeftButton, {}, at); },
            [&](QWidget* w) {
                auto* d = qobject_cast<TQvl_c_PgtoEfetuado*>(w);
                ASSERT_TRUE(d);
                ASSERT_TRUE(vkd::test::activate(d));
                seen.caption = d->windowTitle();
                QTableView* grid = d->DBGrid1;
                // Both edges of the sixth column must lie inside the viewport: with a viewport 600
                // wide, a column of 80 fits at 520 but not at 521.
                seen.valueInSight = grid->columnViewportPosition(5) >= 0 &&
                                    grid->columnViewportPosition(5) + grid->columnWidth(5) <= grid->viewport()->width();
                const QStandardItemModel& m = d->rows();
                for (int r = 0; r < m.rowCount(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < m.columnCount(); ++c) cells << m.item(r, c)->text();
                    seen.rows << cells.join(u'|');
                    // The total is added up from the displayed text of the last cell, so it checks
                    // what the user reads: "250.00" and "150.00" give 400.00.
                    seen.total += Money::parseOrThrow(cells.last());
                }
                QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
            });
        // The chart is made active again, since the dialog had taken the focus and callers go on
        // typing and clicking in it.
        EXPECT_TRUE(vkd::test::activate(&chart));
        return seen;
    }
};

TEST_F(ChartsDbTest, OneMonthGivesAPointPerDay) {
    auto chart = openChart<TQvl_g_PgtoEfetuado>("Qvl_g_PgtoEfetuado");
    ASSERT_TRUE(chart);
    EXPECT_FALSE(chart->montar->isEnabled());
    typeInto(chart->Per1, "01/03/2024");
    typeInto(chart->Per2, "31/03/2024");
    EXPECT_TRUE(chart->adia->isChecked());
    ASSERT_TRUE(chart->montar->isEnabled());
    click(chart->montar);

    QStringList days, sums;
    for (int d = 1; d <= 31; ++d) {
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        // Day 5 is 250.00 + 150.00. Day 12 keeps 80.00, without the 40.00 of 0303 or the 500.00 of
        // 999T, and day 13 is zero because its rows are a receipt and a payment of 002. Days
        // without payments still get a point.
        sums << (d == 1 ? "7.00" : d == 5 ? "400.00" : d == 12 ? "80.00" : "0.00");
    }
    EXPECT_EQ(labels(*chart->Chart1), days);
    EXPECT_EQ(values(*chart->Chart1), sums);
    expectSameSeries(*chart->Chart1);
    ASSERT_EQ(chart->datas.size(), 31u);
    // datas runs parallel to the points, so index 4 is the fifth day in both.
    EXPECT_EQ(chart->datas[4].item(), "05/03/2024");
    EXPECT_EQ(chart->Chart1->titleLines(),
              QStringList({"", "PAGAMENTOS EFETUADOS POR PERÍODO", "Todas as Contas no Período de 01/03/2024 a 31/03/2024"}));
    // The toolbar: the bar, marks while "Legenda" is down, 3-D.
    EXPECT_EQ(chart->Chart1->shownIndex(), 1);
    EXPECT_EQ(chart->Chart1->markText(1, 4), "");
    EXPECT_TRUE(chart->Chart1->view3D());
    click(chart->legenda);
    EXPECT_EQ(chart->Chart1->markText(1, 4), "400.00");
    click(chart->tipo5);
    // Series are counted from 0: the fifth type button brings series 4 to the front, where series
    // 1 was shown before.
    EXPECT_EQ(chart->Chart1->shownIndex(), 4);
    EXPECT_FALSE(chart->Chart1->orthogonal());
}

TEST_F(ChartsDbTest, NovemberToFebruaryGivesFourMonths) {
    auto chart = openChart<TQvl_g_PgtoEfetuado>("Qvl_g_PgtoEfetuado");
    ASSERT_TRUE(chart);
    // Bounds in mid-month are widened to whole months: the 30.00 paid on 29/02 counts although the
    // period typed ends on 10/02. January has no payments and still gives a point of 0.00.
    typeInto(chart->Per1, "15/11/2023");
    typeInto(chart->Per2, "10/02/2024");
    EXPECT_TRUE(chart->ames->isChecked());
    click(chart->montar);
    EXPECT_EQ(labels(*chart->Chart1), QStringList({"11/23", "12/23", "01/24", "02/24"}));
    EXPECT_EQ(values(*chart->Chart1), QStringList({"100.00", "60.00", "0.00", "30.00"}));  // whole months
    QStringList items;
    for (const auto& p : chart->datas) items << p.item();
    EXPECT_EQ(items, QStringList({"01/11/2023 30/11/2023", "01/12/2023 31/12/2023", "01/01/2024 31/01/2024",
                                  "01/02/2024 29/02/2024"}));
    EXPECT_EQ(chart->Chart1->titleLines().value(2), "Todas as Contas no Período de 11/2023 a 02/2024");
    // With false as third argument the periods are months, with true days. The last month runs to
    // its real end, 28 February in 2023 against 29 in 2024, and a start after the end gives an
    // empty list.
    EXPECT_EQ(TQvl_g_PgtoEfetuado::periods(QDate(2022, 11, 3), QDate(2023, 2, 1), false).back().last,
              QDate(2023, 2, 28));
    EXPECT_TRUE(TQvl_g_PgtoEfetuado::periods(QDate(2024, 3, 2), QDate(2024, 3, 1), true).empty());
}

TEST_F(ChartsDbTest, DrillDownAddsUpToItsPoint) {
    auto chart = openChart<TQvl_g_PgtoEfetuado>("Qvl_g_PgtoEfetuado");
    ASSERT_TRUE(chart);
    typeInto(chart->Per1, "01/03/2024");
    typeInto(chart->Per2, "31/03/2024");
    click(chart->montar);
    // Index 4 is 5 March, the day with two payments on different accounts.
    const DrillDown all = clickPoint(*chart, 4);
    EXPECT_TRUE(all.valueInSight);
    ASSERT_TRUE(all.shown);
    EXPECT_EQ(all.caption, "Consulta de Pagamentos Efetuados");
    EXPECT_EQ(all.rows, QStringList({"05/03/2024|001|0301|NF 1|DIESEL|250.00", "05/03/2024|237|0302|NF 2|PNEUS|150.00"}));
    EXPECT_EQ(all.total, chart->Chart1->series(1).points()[4].value);
    // Neither the transfers nor an account left out of the cash reports.
    EXPECT_EQ(clickPoint(*chart, 11).total, money("80.00"));

    // Only the lower bound: both the chart and the drill-down from 0302 on.
    typeInto(chart->L1, "302");
    EXPECT_EQ(chart->L1->text(), "0302");
    click(chart->montar);
    EXPECT_EQ(chart->Chart1->titleLines().value(2), "Da Conta 0302 a  no Período de 01/03/2024 a 31/03/2024");
    // The 400.00 of that day less the 250.00 of 0301, which lies below the bound.
    EXPECT_EQ(chart->Chart1->series(1).points()[4].value, money("150.00"));
    const DrillDown from = clickPoint(*chart, 4);
    EXPECT_EQ(from.rows, QStringList({"05/03/2024|237|0302|NF 2|PNEUS|150.00"}));

    // The grouping changed after the chart was built: the point keeps its day.
    click(chart->ames);
    EXPECT_EQ(clickPoint(*chart, 4).total, money("150.00"));
}

TEST_F(ChartsDbTest, AnAccountChosenInTheLookupStays) {
    // Set before the account is inserted and the form opened, because 51001 has five digits where
    // the fixture's other accounts have four characters.
    mascara_conta = "99999";
    account("51001", "SALARIOS", "3", "51000");
    auto chart = openChart<TQvl_g_PgtoEfetuado>("Qvl_g_PgtoEfetuado");
    ASSERT_TRUE(chart);
    typeInto(chart->Per1, "01/03/2024");
    ASSERT_TRUE(withLookup([&] { QTest::mouseClick(chart->SpeedButton1, Qt::LeftButton); },
                           [](vkd::masterdata::LookupForm& l) { chooseAndOk(l, 2, "51001"); }));
    EXPECT_EQ(origem_consulta, "J");
    // Coming back from the lookup activates the form again, and that must not wipe the chosen
    // account or the period typed before it.
    ASSERT_TRUE(vkd::test::activate(chart.get()));
    EXPECT_EQ(chart->L1->text(), "51001");
    EXPECT_EQ(chart->Per1->text(), "01/03/2024");
    ASSERT_TRUE(withLookup([&] { QTest::mouseClick(chart->SpeedButton2, Qt::LeftButton); },
                           [](vkd::masterdata::LookupForm& l) { chooseAndOk(l, 2, "51001"); }));
    ASSERT_TRUE(vkd::test::activate(chart.get()));
    // The second lookup fills L2 and has to leave the account already in L1 alone.
    EXPECT_EQ(chart->L1->text(), "51001");
    EXPECT_EQ(chart->L2->text(), "51001");
}

TEST_F(ChartsDbTest, AccountChartSumsPerAccountWithItsLegend) {
    auto chart = openChart<TQvl_g_contas>("Qvl_g_contas");
    ASSERT_TRUE(chart);
    typeInto(chart->Per1, "01/03/2024");
    typeInto(chart->Per2, "31/03/2024");
    chart->despesa->setChecked(true);
    click(chart->montar);
    EXPECT_EQ(labels(*chart->Chart1), QStringList({"0301", "0302", "0303", "0304"}));
    // 0302 adds 150.00 and 80.00. 0301 stays at 250.00 without the 999.00 of company 002, 0304 has
    // just the 7.00 of 1 March, and 999T gives no point although it is a payment in the period.
    EXPECT_EQ(values(*chart->Chart1), QStringList({"250.00", "230.00", "40.00", "7.00"}));
    expectSameSeries(*chart->Chart1);
    EXPECT_EQ(chart->Chart1->titleLines().value(1), "MOVIMENTO QUOVANTILA POR CONTA");
    EXPECT_EQ(chart->Chart1->titleLines().value(2), "Despesas no Período de 01/03/2024 a 31/03/2024");

    EXPECT_TRUE(chart->Chart1->legendLines().isEmpty());
    click(chart->detalhes);
    EXPECT_EQ(chart->Chart1->legendLines(),
              QStringList({"0301 COMBUSTIVEIS", "0302 PECAS E ACESSORIOS", "0303 MULTAS (NAO EMITE)", "0304 "}));
    // A code with no account row gets the same form as an account without a name: the code and a
    // space.
    EXPECT_EQ(chart->Chart1GetLegendText("0999"), "0999 ");
    // The pie's marks are the legend texts.
    click(chart->tipo5);
    click(chart->legenda);
    EXPECT_EQ(chart->Chart1->markText(4, 0), "0301 COMBUSTIVEIS");

    // Choosing receipts needs a new montar, whose points replace the expense ones instead of
    // joining them.
    chart->receita->setChecked(true);
    click(chart->montar);
    EXPECT_EQ(labels(*chart->Chart1), QStringList({"0101"}));  // never "000T"
    EXPECT_EQ(values(*chart->Chart1), QStringList({"900.00"}));
}

}  // namespace
