// The grids' columns at the program's type: a grid narrower than the widths
// its form asks for cuts its texts, widest first and with "…", and never an
// amount or a date.

#include "platform/grid/CellDrawing.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/FormFixture.h"
#include "support/DrawnTexts.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <memory>

using vkd::grid::ColumnFit;
using vkd::grid::ColumnKind;
using vkd::grid::GridColumn;
using vkd::grid::StringGrid;
using vkd::test::TestForm;

namespace {

const QString kLongName = QStringLiteral("TRANSPORTADORA E DISTRIBUIDORA DE PEÇAS MERIDIONAL DO NORTE LTDA");
const QString kAmount = QStringLiteral("-999,999,999.99");
const QString kDate = QStringLiteral("28/08/2088");

enum Col { FORNEC, NOME, VENCIMENTO, VALOR, DESCONTO };

// The consultation's columns as the forms ask for them: widths made for
// another type, the amounts narrower than their widest value.
class ColumnFitTest : public ::testing::Test {
public:
    void SetUp() override {
        vkd::test::application();
        form = std::make_unique<TestForm>();
        grid = form->add(new StringGrid);
        grid->setColumns({{QStringLiteral("FORNEC"), 60},
                          {QStringLiteral("NOME/RAZÃO SOCIAL"), 300},
                          GridColumn::date(QStringLiteral("VENCIMENTO"), 70),
                          GridColumn::amount(QStringLiteral("VALOR"), 60),
                          GridColumn::amount(QStringLiteral("DESCONTO"), 200)});
        grid->setRowCount(30);
        for (int r = 1; r < 30; ++r) {
            grid->setCell(FORNEC, r, QStringLiteral("A-0001"));
            grid->setCell(NOME, r, kLongName);
            grid->setCell(VENCIMENTO, r, kDate);
            grid->setCell(VALOR, r, kAmount);
            grid->setCell(DESCONTO, r, kAmount);
        }
        form->show();
    }

    void resizeGrid(int width) {
        form->resize(width, 400);
        QApplication::processEvents();
    }
    int figure(const QString& text) const { return grid->fontMetrics().horizontalAdvance(text); }
    int title(int col) const { return grid->horizontalHeader()->sectionSizeHint(col); }
    int used() const {
        int total = 0;
        for (int c = 0; c < grid->colCount(); ++c) total += grid->columnWidth(c);
        return total;
    }

    std::unique_ptr<TestForm> form;
    StringGrid* grid = nullptr;
};

TEST_F(ColumnFitTest, AmountsAndDatesStayWholeWhileTextsGiveWayToTheVisibleWidth) {
    resizeGrid(1400);
    EXPECT_EQ(grid->columnWidth(NOME), 300) << "with room the form's widths stand";
    EXPECT_EQ(grid->columnWidth(FORNEC), 60);
    EXPECT_EQ(grid->columnWidth(DESCONTO), 200);
    EXPECT_GT(grid->columnWidth(VALOR), figure(kAmount)) << "an amount column narrower than an amount grows";
    EXPECT_GT(grid->columnWidth(VENCIMENTO), figure(kDate));

    resizeGrid(700);
    EXPECT_LE(used(), grid->viewport()->width()) << "every column in sight, no horizontal scrolling";
    EXPECT_LT(grid->columnWidth(NOME), 300) << "the widest text gives way first";
    EXPECT_EQ(grid->columnWidth(FORNEC), 60);
    EXPECT_GT(grid->columnWidth(VALOR), figure(kAmount));
    EXPECT_GT(grid->columnWidth(VENCIMENTO), figure(kDate));
    EXPECT_GE(grid->columnWidth(NOME), title(NOME)) << "a title stays whole";

    // Narrower than the figures and titles: the amounts give their spare
    // room, then the grid keeps what its columns need.
    resizeGrid(200);
    EXPECT_GT(grid->columnWidth(DESCONTO), figure(kAmount));
    EXPECT_LT(grid->columnWidth(DESCONTO), 200);
    EXPECT_GE(grid->width(), grid->columnWidth(FORNEC) + grid->columnWidth(NOME) + grid->columnWidth(VENCIMENTO) +
                                 grid->columnWidth(VALOR) + grid->columnWidth(DESCONTO))
        << "the form cannot squeeze a figure: the grid's minimum width holds its columns";

    resizeGrid(1400);
    EXPECT_EQ(grid->columnWidth(NOME), 300) << "widened again, the form's widths come back";
    EXPECT_EQ(grid->colWidth(NOME), 300);
    EXPECT_EQ(grid->colKind(VALOR), ColumnKind::Amount);
    EXPECT_EQ(ColumnFit::of(grid)->kind(VENCIMENTO), ColumnKind::Date);
}

TEST_F(ColumnFitTest, ACutTextEndsInTheMarkAndEveryTextStaysInItsCell) {
    resizeGrid(560);
    int names = 0;
    for (const vkd::test::DrawnText& t : vkd::test::drawnTexts(*grid->viewport())) {
        const QModelIndex at = grid->indexAt(QPoint(int(t.rect.left()) + 1, int(t.rect.center().y())));
        ASSERT_TRUE(at.isValid()) << t.text.toStdString();
        const QRect cell = grid->visualRect(at);
        EXPECT_LE(t.rect.right(), cell.right() + 1) << t.text.toStdString();
        if (at.column() == NOME) {
            ++names;
            EXPECT_TRUE(t.text.endsWith(u'…')) << t.text.toStdString();
            EXPECT_TRUE(kLongName.startsWith(t.text.chopped(1))) << t.text.toStdString();
        }
        if (at.column() == VALOR || at.column() == DESCONTO) EXPECT_EQ(t.text, kAmount);
        if (at.column() == VENCIMENTO) EXPECT_EQ(t.text, kDate);
    }
    EXPECT_GT(names, 0);
}

TEST_F(ColumnFitTest, HiddenColumnsKeepTheirCellsAndComeBackAtTheirWidth) {
    resizeGrid(1400);
    grid->setColWidth(NOME, -1);
    EXPECT_TRUE(grid->isColumnHidden(NOME));
    EXPECT_EQ(grid->cell(NOME, 1), kLongName);
    grid->setColWidth(NOME, 250);
    EXPECT_FALSE(grid->isColumnHidden(NOME));
    EXPECT_EQ(grid->columnWidth(NOME), 250);
}

// A form writes its titles as cells after the grid is laid out (the
// cash-flow grid's periods), and a type may change: what a column keeps is
// measured again for what it shows now.
TEST_F(ColumnFitTest, ATitleWrittenLaterOrALargerTypeIsKeptWhole) {
    resizeGrid(200);
    const QString longer = QStringLiteral("VENCIMENTO ORIGINAL DO TÍTULO");
    grid->setCell(VENCIMENTO, 0, longer);
    EXPECT_GE(grid->columnWidth(VENCIMENTO), grid->fontMetrics().horizontalAdvance(longer));

    const int amount = grid->columnWidth(VALOR);
    QFont larger = grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid->setFont(larger);
    QApplication::processEvents();
    EXPECT_GT(grid->columnWidth(VALOR), amount);
    EXPECT_GT(grid->columnWidth(VALOR), QFontMetrics(larger).horizontalAdvance(kAmount));
}

// More figures than the screen holds (the cash-flow grid's seven days on a
// small screen): each stays whole and the grid scrolls to it, its window
// stays on the screen.
TEST(ColumnFitScreen, FiguresWiderThanTheScreenScrollWithinIt) {
    vkd::test::application();
    TestForm form;
    auto* grid = form.add(new StringGrid);
    std::vector<GridColumn> days;
    for (int d = 0; d < 14; ++d) days.push_back(GridColumn::amount(QStringLiteral("DIA %1").arg(d + 1), 215));
    grid->setColumns(days);
    form.show();
    QApplication::processEvents();
    const int screen = grid->screen()->availableGeometry().width();
    EXPECT_LE(form.frameGeometry().width(), screen);
    EXPECT_GT(grid->columnWidth(13), grid->fontMetrics().horizontalAdvance(kAmount));
    EXPECT_GT(grid->horizontalScrollBar()->maximum(), 0) << "the last days are reached by scrolling";
}

// A caption beside its amount in one cell (the cash-flow grid): the amount
// whole at the right, the caption cut in the room it leaves.
TEST(CellDrawing, ACaptionGivesWayToTheAmountBesideIt) {
    vkd::test::application();
    struct Cell final : QWidget {
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            vkd::grid::drawCaptionAndAmount(p, rect(), QStringLiteral("BANCO FEDERAL DE FOMENTO"), Qt::AlignLeft,
                                            kAmount, Qt::darkRed);
        }
    } cell;
    const int amountWidth = cell.fontMetrics().horizontalAdvance(kAmount);
    cell.resize(amountWidth + cell.fontMetrics().horizontalAdvance(QStringLiteral("BANCO F")), 24);
    const auto texts = vkd::test::drawnTexts(cell);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].text.endsWith(u'…')) << texts[0].text.toStdString();
    EXPECT_TRUE(texts[0].text.startsWith(QStringLiteral("BAN"))) << texts[0].text.toStdString();
    EXPECT_LT(texts[0].rect.right(), texts[1].rect.left()) << "the caption ends before the amount begins";
    EXPECT_EQ(texts[1].text, kAmount);
    EXPECT_LE(texts[1].rect.right(), cell.width() + 0.5);
}

}  // namespace
