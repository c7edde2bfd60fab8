/*
 * Checks the chart widget and its axis steps by what a user would see: tick labels, mark texts,
 * legend lines, the point a click hits and the printed page. The fixture gives each of five series
 * the same three points and leaves the bar series active, so a test changes only what it is about.
 * Clicks go through the real widget, which therefore has to be shown and exposed first. The axis
 * tests need no widget and call the tick calculation directly.
 */
#include "platform/chart/AxisTicks.h"
#include "platform/chart/Chart.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vkd::chart;
using vkd::Money;

namespace {

// Creates the application on first use and keeps it until the process ends. QApplication holds on
// to argc and argv, so they are static. The offscreen platform is chosen only when the environment
// names none, and has to be set before the application is built.
QApplication& application() {
    if (!qApp) {
        static int argc = 1;
        static char name[] = "vkd-chart-test";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *qApp;
}

Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// The five kinds, each fed the same three points; the bar shown.
class ChartTest : public ::testing::Test {
protected:
    // Runs before the fixture object is built; its Chart member is a widget and can't be
    // constructed without an application.
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        // Titles count from one and indexes from zero: S1 is the line at index 0 and S5 the pie at
        // index 4.
        for (SeriesKind k : {SeriesKind::Line, SeriesKind::Bar, SeriesKind::HorizontalBar, SeriesKind::Area,
                             SeriesKind::Pie})
            chart.addSeries(k, QStringLiteral("S%1").arg(chart.seriesCount() + 1));
        chart.series(1).setActive(true);
        chart.series(1).setMarksVisible(true);
        for (int i = 0; i < chart.seriesCount(); ++i) {
            // The middle point is zero, so each kind also has to cope with a value that has
            // nothing to draw.
            chart.series(i).add(money("1234.5"), "01", Qt::red);
            chart.series(i).add(money("0"), "02", Qt::red);
            chart.series(i).add(money("310.25"), "03", Qt::red);
        }
        // Point positions depend on the layout, so the size is fixed and the window exposed before
        // a test asks for them.
        chart.resize(800, 500);
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }

    // Leaves exactly one series active; -1 matches no index and so leaves none.
    void show(int series) {
        for (int i = 0; i < chart.seriesCount(); ++i) chart.series(i).setActive(i == series);
    }
    // Clicks point `index` where the chart draws it; the index told, or -1.
    int clickPoint(int index) {
        QSignalSpy spy(&chart, &Chart::pointClicked);
        const QPoint at = chart.pointPosition(index);
        // The position is in viewport coordinates, so the click goes to the viewport and not to
        // the chart itself.
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, at);
        if (spy.isEmpty()) return -1;
        // The signal carries the series first and the point second; the series must be the one
        // shown.
        EXPECT_EQ(spy.front().at(0).toInt(), chart.shownIndex());
        return spy.front().at(1).toInt();
    }

    Chart chart;
};

}  // namespace

// The ends move outward to whole steps and the range takes in zero: -300 to 900 with step 500
// gives -500 to 1000, and 120 to 480 with step 100 starts at 0.
TEST(AxisTicksTest, RoundStepsCoverTheValuesAndZero) {
    struct Case {
        double low, high;
        double step, first, last;
    } cases[] = {
        {0, 1234.5, 500, 0, 1500},
        {120, 480, 100, 0, 500},
        {-300, 900, 500, -500, 1000},
        {0, 0, 0.2, 0, 1},  // nothing to show: one unit
        {0, 7, 2, 0, 8},
    };
    for (const Case& c : cases) {
        const AxisTicks t = axisTicks(c.low, c.high);
        EXPECT_DOUBLE_EQ(t.step, c.step) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(t.low(), c.first) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(t.high(), c.last) << c.low << ".." << c.high;
    }
    // A decimal appears only where the step needs one: 12000 gives whole thousands, 0.9 gives
    // fifths.
    EXPECT_EQ(axisTicks(0, 12000).labels("#,#0.#"), QStringList({"0", "5,000", "10,000", "15,000"}));
    EXPECT_EQ(axisTicks(0, 0.9).labels("#,#0.#"), QStringList({"0", "0.2", "0.4", "0.6", "0.8", "1"}));
}

TEST_F(ChartTest, MarksShowTheValueOrTheLegendText) {
    EXPECT_EQ(chart.markText(1, 0), "1,234.50");
    EXPECT_EQ(chart.markText(1, 1), "0.00");
    EXPECT_EQ(chart.markText(0, 0), "");  // marks hidden
    // One function supplies both the marks set to LegendText and the legend lines.
    chart.setLegendText([](const ChartPoint& p, int i) { return p.label + QStringLiteral(" ponto %1").arg(i); });
    chart.series(4).setMarksVisible(true);
    chart.series(4).setMarksShow(MarksShow::LegendText);
    EXPECT_EQ(chart.markText(4, 2), "03 ponto 2");

    EXPECT_TRUE(chart.legendLines().isEmpty());
    chart.setLegendVisible(true);
    // The lines come from the bar series, still the one shown, although the function was first
    // tried on the pie.
    EXPECT_EQ(chart.legendLines(), QStringList({"01 ponto 0", "02 ponto 1", "03 ponto 2"}));
    show(-1);
    EXPECT_TRUE(chart.legendLines().isEmpty());
}

TEST_F(ChartTest, TheFirstActiveSeriesIsShownWithItsValueAxis) {
    EXPECT_EQ(chart.shownIndex(), 1);
    chart.setValueAxisFormat("#,#0.#");
    EXPECT_EQ(chart.valueAxisLabels(), QStringList({"0", "500", "1,000", "1,500"}));
    // The bar stays active too; the lower index wins.
    chart.series(0).setActive(true);
    EXPECT_EQ(chart.shownIndex(), 0);
    chart.clearPoints();
    for (int i = 0; i < chart.seriesCount(); ++i) EXPECT_TRUE(chart.series(i).points().empty());
}

TEST_F(ChartTest, AClickTellsThePointOfEachKind) {
    for (int series = 0; series < chart.seriesCount(); ++series) {
        show(series);
        // Points 0 and 2 are clicked; point 1 is zero and has no slice in the pie.
        EXPECT_EQ(clickPoint(0), 0) << chart.series(series).title().toStdString();
        EXPECT_EQ(clickPoint(2), 2) << chart.series(series).title().toStdString();
    }
    // The loop ends with the pie shown, so these settings apply to it.
    chart.setView3D(true);
    chart.setOrthogonal(false);
    EXPECT_EQ(clickPoint(2), 2) << "pie in 3-D";
}

TEST_F(ChartTest, PrintsOneLandscapePage) {
    const QString dir = qEnvironmentVariable("VKD_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath("chart.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    chart.setTitleLines({"EMPRESA", "PAGAMENTOS EFETUADOS POR PERÍODO"});
    chart.print(printer);
    // Needs the pdfinfo tool on the path; if it can't start, the wait fails and the test stops
    // here.
    QProcess info;
    info.start("pdfinfo", {path});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(out);
    ASSERT_TRUE(m.hasMatch()) << out.toStdString();
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "landscape";
    // The word boundary keeps 10 or more pages from matching.
    EXPECT_TRUE(out.contains(QRegularExpression("Pages:\\s+1\\b")));
}
