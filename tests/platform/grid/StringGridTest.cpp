/*
 * Drives a grid with simulated keys and clicks and checks what the form gets back: cell texts,
 * change and exit events, focus and painting. A fixture shows an active form around the grid and
 * records the events in two lists, which tests clear where they need a fresh start. Typing opens
 * an editor that takes the focus; leaving the cell checks the text, writes it and then reports the
 * exit. Writes by code skip that path and raise no change event. Cells are addressed by column,
 * then row, with row 0 holding the titles.
 */
#include "platform/grid/StringGrid.h"
#include "platform/ui/FormFixture.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QHeaderView>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using vkd::grid::CellEditor;
using vkd::grid::DrawCell;
using vkd::grid::GridColumn;
using vkd::grid::StringGrid;
using vkd::test::ExitSpy;
using vkd::test::TestForm;

namespace {

using Cell = std::pair<int, int>;

// A form as the instalment panels have it: a field before the grid, the
// grid (a read-only instalment number, then a date, a money and a text
// column, three data rows), a field after it and an "&Incluir" button.
class StringGridTest : public ::testing::Test {
public:
    void SetUp() override {
        vkd::test::application();
        form = std::make_unique<TestForm>();
        before = form->addLine();
        grid = form->add(new StringGrid);
        after = form->addLine();
        incluir = form->add(new QPushButton(QStringLiteral("&Incluir")));
        grid->setColumns({
            {QStringLiteral("PARCELA"), 60, Qt::AlignCenter, CellEditor::None},
            {QStringLiteral("VENCIMENTO"), 90, Qt::AlignLeft, CellEditor::Date},
            {QStringLiteral("VALOR"), 90, Qt::AlignRight, CellEditor::Money},
            {QStringLiteral("OBS"), 120, Qt::AlignLeft, CellEditor::Text, 10},
        });
        // The count includes the title row, so the data rows are 1 to 3.
        grid->setRowCount(4);
        for (int r = 1; r < 4; ++r) grid->setCell(0, r, QString::number(r));
        grid->setOnCellChanged([this](int c, int r) { changed.emplace_back(c, r); });
        grid->setOnCellExit([this](int c, int r) { exited.emplace_back(c, r); });
        form->resize(640, 480);
        // The helpers send keys to whichever widget has the focus, so no test can run unless the
        // form is active with the grid focused.
        ASSERT_TRUE(form->showActive(grid));
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(focus(), key, mods); }
    // Looks the focus up again for each character: the first one goes to the grid and opens the
    // editor, and the rest must go to that editor.
    static void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(focus(), c.toLatin1());
    }
    Cell current() const { return {grid->currentCol(), grid->currentRow()}; }
    // The model leaves out the title row, so grid row 2 is model row 1, and its index takes the
    // row before the column.
    QPoint centreOf(int col, int row) const {
        return grid->visualRect(grid->model()->index(row - grid->fixedRows(), col)).center();
    }
    // As the window system sends it: a click, then the double click.
    void doubleClick(int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(col, row));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(col, row));
    }

    vkd::test::ScriptedMessages messages;
    std::unique_ptr<TestForm> form;
    QLineEdit* before = nullptr;
    StringGrid* grid = nullptr;
    QLineEdit* after = nullptr;
    QPushButton* incluir = nullptr;
    std::vector<Cell> changed;
    std::vector<Cell> exited;
};

TEST_F(StringGridTest, TypedMoneyIsTheCellTextOnceTheCellIsLeft) {
    // However the cell is left, the form reads "#0.00" back, and the handlers
    // see the written text.
    struct Way {
        const char* name;
        std::function<void(StringGridTest&)> leave;
    };
    const std::vector<Way> ways = {
        {"Enter", [](StringGridTest&) { press(Qt::Key_Return); }},
        {"Tab", [](StringGridTest&) { press(Qt::Key_Tab); }},
        {"click on another cell", [](StringGridTest& t) {
             QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, Qt::NoModifier, t.centreOf(3, 2));
         }},
        {"click on another control", [](StringGridTest& t) {
             QTest::mouseClick(t.after, Qt::LeftButton);
         }},
        {"down arrow", [](StringGridTest&) { press(Qt::Key_Down); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts from an empty cell, so a text left by the round before cannot pass for
        // this one's.
        grid->setCell(2, 1, QString());
        grid->setFocus();
        grid->setCurrentCell(2, 1);
        changed.clear();
        exited.clear();
        QString seenOnExit;
        // Takes the place of the fixture's handler, so it has to record the exit itself. Reading
        // the cell inside the handler shows that the text was written before the exit was
        // reported.
        grid->setOnCellExit([&](int c, int r) {
            exited.emplace_back(c, r);
            if (c == 2 && r == 1) seenOnExit = grid->cell(2, 1);
        });

        type(QStringLiteral("1234,5"));
        ASSERT_TRUE(grid->isEditing());
        EXPECT_EQ(grid->cell(2, 1), QString()) << "nothing is written while typing";
        way.leave(*this);

        // Enter opens an editor on the next cell, so an open editor is wrong only if it is still
        // on cell (2, 1).
        EXPECT_FALSE(grid->isEditing() && current() == Cell(2, 1)) << "the cell's editor is closed";
        EXPECT_EQ(grid->cell(2, 1), QStringLiteral("1234.50"));
        EXPECT_EQ(changed, std::vector<Cell>({{2, 1}}));
        EXPECT_EQ(seenOnExit, QStringLiteral("1234.50"));
        ASSERT_FALSE(exited.empty());
        EXPECT_EQ(exited.front(), Cell(2, 1));
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StringGridTest, TextThatCannotStandKeepsTheEditorAndTheOldText) {
    struct Case {
        int col;
        const char* typed;
        const char* message;
    };
    // Neither text can become a cell: "1-2" has a sign inside the number, and 31022024 would be
    // the 31st of February.
    for (const Case& c : {Case{2, "1-2", "Valor informado é inválido"},
                          Case{1, "31022024", "Data informada é inválida"}}) {
        SCOPED_TRACE(c.typed);
        // A write by code isn't checked against the column's editor, so "old" can stand in a money
        // or date column and shows later whether anything overwrote it.
        grid->setCell(c.col, 2, QStringLiteral("old"));
        grid->setFocus();
        grid->setCurrentCell(c.col, 2);
        messages.clear();
        changed.clear();
        exited.clear();
        ExitSpy gridExit;
        // The value recorded doesn't matter here; an entry in seen is enough to tell that the grid
        // was left.
        gridExit.watchWith(grid, [] { return QString(); });

        type(QString::fromLatin1(c.typed));
        press(Qt::Key_Tab);  // leaving the grid
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(grid->isEditing());
        // The editor is a child of the viewport, so this tells it apart from the grid itself
        // having the focus.
        EXPECT_EQ(focus()->parentWidget(), grid->viewport()) << "the editor keeps the focus";
        EXPECT_TRUE(gridExit.seen.isEmpty()) << "the grid was not left";

        press(Qt::Key_Return);  // moving to the next cell
        QTest::keyClick(focus(), Qt::Key_I, Qt::AltModifier);  // the button's shortcut
        QTest::qWait(250);  // a shortcut's click is animated
        // Tab, Enter and the shortcut were each refused with one message, none of them moving the
        // current cell.
        EXPECT_EQ(messages.texts().size(), 3);
        EXPECT_EQ(current(), Cell(c.col, 2));
        EXPECT_EQ(grid->cell(c.col, 2), QStringLiteral("old"));
        EXPECT_TRUE(changed.empty());
        EXPECT_TRUE(exited.empty());

        // Escape is the way out that doesn't check the text, so no fourth message has to be
        // answered.
        press(Qt::Key_Escape);  // drops the typing
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(grid->cell(c.col, 2), QStringLiteral("old"));
        // The grid outlives gridExit, which ends with this round, so its exit handler must be
        // taken off first.
        vkd::ui::setOnExit(grid, {});
    }
}

TEST_F(StringGridTest, AnAltShortcutReadsWhatWasTyped) {
    QString read;
    QObject::connect(incluir, &QPushButton::clicked, [&] { read = grid->cell(2, 3); });
    grid->setCurrentCell(2, 3);
    type(QStringLiteral("7,1"));
    QTest::keyClick(focus(), Qt::Key_I, Qt::AltModifier);
    // The click behind a shortcut comes after an animation, so the test waits up to two seconds
    // for the handler to run. What it reads is already "7.10", so the open edit was written before
    // the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !read.isEmpty(); }, 2000));
    EXPECT_EQ(read, QStringLiteral("7.10"));
    EXPECT_EQ(changed, std::vector<Cell>({{2, 3}}));
    EXPECT_EQ(vkd::ui::controlOf(focus()), grid) << "the shortcut leaves the user in the grid";
}

TEST_F(StringGridTest, AReadOnlyColumnRefusesEdits) {
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("9x"));
    EXPECT_FALSE(grid->isEditing());
    doubleClick(0, 2);
    EXPECT_FALSE(grid->isEditing());
    // The same double click on an editable column opens the editor, which shows that the refusal
    // above comes from the column and not from the way the click is sent.
    doubleClick(3, 2);
    EXPECT_TRUE(grid->isEditing()) << "as an editable column does";
    press(Qt::Key_Escape);
    grid->setCurrentCell(0, 2);
    // Model index (1, 0) is grid cell (0, 2). The model itself must refuse too, or a write could
    // get round the closed editor.
    EXPECT_FALSE(grid->model()->setData(grid->model()->index(1, 0), QStringLiteral("9"), Qt::EditRole));
    EXPECT_EQ(grid->cell(0, 2), QStringLiteral("2"));
    // Qt's item views move the current cell to a match for typed text; here "9x" must leave it in
    // place.
    EXPECT_EQ(current(), Cell(0, 2)) << "typing searches nowhere";
    EXPECT_TRUE(changed.empty());

    // Fixed columns take no edits either, whatever their editor.
    grid->setFixedCols(2);
    // Two fixed columns take in the date column, which was editable until now.
    grid->setCurrentCell(1, 2);
    type(QStringLiteral("01"));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->cell(1, 2), QString());
}

TEST_F(StringGridTest, EnterWalksTheEditableCellsInOrderThenLeavesTheGrid) {
    // Starts on the read-only number, so the first Enter moves to (1, 1) and nine presses reach
    // the nine editable cells, three in each data row.
    grid->setCurrentCell(0, 1);
    std::vector<Cell> walked;
    for (int i = 0; i < 9; ++i) {
        press(Qt::Key_Return);
        ASSERT_TRUE(grid->isEditing()) << "the editor opens on each cell reached";
        walked.push_back(current());
    }
    EXPECT_EQ(walked, std::vector<Cell>({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    // Leaving each cell ran its exit, in the same order.
    EXPECT_EQ(exited, std::vector<Cell>({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}}));
    // The tenth Enter finds no editable cell after (3, 3), so the focus goes on to the next field.
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), after);
    EXPECT_EQ(exited.back(), Cell(3, 3));

    // A hidden column is walked past; a grid without editable columns
    // passes Enter on to the form.
    grid->setFocus();
    grid->setColWidth(2, -1);
    grid->setCurrentCell(1, 1);
    press(Qt::Key_Return);
    EXPECT_EQ(current(), Cell(3, 1));
    // Closes the editor that Enter opened on (3, 1) before the columns lose theirs.
    press(Qt::Key_Escape);
    for (int c = 1; c < 4; ++c) grid->setColEditor(c, CellEditor::None);
    press(Qt::Key_Return);
    EXPECT_EQ(focus(), after);
}

TEST_F(StringGridTest, TypingWhileWalkingFillsARow) {
    grid->setCurrentCell(1, 1);
    // The digits alone are typed; the editor puts in the slashes, giving 05/03/2024.
    type(QStringLiteral("05032024"));
    press(Qt::Key_Return);
    type(QStringLiteral("-12"));
    press(Qt::Key_Return);
    type(QStringLiteral("abcdefghijkl"));  // ten characters at most
    press(Qt::Key_Return);
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("05/03/2024"));
    EXPECT_EQ(grid->cell(2, 1), QStringLiteral("-12.00"));
    EXPECT_EQ(grid->cell(3, 1), QStringLiteral("abcdefghij"));
    // One change for each cell filled, in walking order. The last Enter has already opened (1, 2),
    // where the next part starts.
    EXPECT_EQ(changed, std::vector<Cell>({{1, 1}, {2, 1}, {3, 1}}));
    // Walking through without typing changes nothing.
    changed.clear();
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_TRUE(changed.empty());
}

TEST_F(StringGridTest, TheGridAndItsEditorAreOneControlForTheExitRule) {
    ExitSpy spy;
    // Reads the cell at the moment the grid is left, so a text written too late would show up as
    // an empty entry.
    spy.watchWith(grid, [this] { return grid->cell(2, 1); });
    grid->setCurrentCell(2, 1);
    type(QStringLiteral("3"));  // the editor takes the focus: no exit
    press(Qt::Key_Escape);      // and gives it back: no exit
    type(QStringLiteral("4"));
    EXPECT_TRUE(spy.seen.isEmpty());
    press(Qt::Key_Tab);
    // The "3" was dropped by Escape, so a single exit is seen, with the "4" already formatted.
    EXPECT_EQ(spy.seen, QStringList{QStringLiteral("4.00")}) << "the grid's own exit sees the written cell";
    EXPECT_EQ(focus(), after);
}

TEST_F(StringGridTest, CodeWritesCellsWithoutTheChangedHandler) {
    grid->setCell(2, 1, QStringLiteral("1.00"));
    grid->setCurrentCell(2, 2);
    type(QStringLiteral("9"));  // an edit left open while another form fills the grid
    // Clearing must also close the open editor without writing it; otherwise the Tab below would
    // put the "9" back into a cleared cell.
    grid->clearCells();
    EXPECT_FALSE(grid->isEditing());
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->cell(2, 1), QString());
    EXPECT_EQ(grid->cell(2, 2), QString()) << "the dropped edit is not written afterwards";
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(grid->cell(0, 1), QString());
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("PARCELA")) << "the title row stays";
    EXPECT_EQ(grid->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("VALOR"));
    // Reading outside the grid gives an empty text, while writing there throws. With columns and
    // rows both numbered 0 to 3, 4 is the first index refused in each direction.
    EXPECT_EQ(grid->cell(9, 9), QString());
    EXPECT_THROW(grid->setCell(0, 4, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(grid->setCell(4, 1, QStringLiteral("x")), std::out_of_range);
}

TEST_F(StringGridTest, RowsMoveWithTheirCellsAndColours) {
    for (int r = 1; r < 4; ++r) grid->setCell(3, r, QStringLiteral("r%1").arg(r));
    grid->setCellColors(3, 3, Qt::red);
    // "r3" and its red background both go from row 3 to row 2, so colours belong to the row's
    // cells and not to its position.
    grid->removeRow(2);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(3, 2), QStringLiteral("r3"));
    EXPECT_EQ(grid->cellColors(3, 2).background, QColor(Qt::red));
    // The new blank row pushes "r1" to row 2 and "r3" to row 3.
    grid->insertRow(1);
    EXPECT_EQ(grid->cell(3, 1), QString());
    EXPECT_EQ(grid->cell(3, 2), QStringLiteral("r1"));

    // The first row free in a column, or a new one.
    EXPECT_EQ(grid->firstEmptyRow(3), 1);
    grid->setCell(3, 1, QStringLiteral("r0"));
    // Rows 1 to 3 now hold r0, r1 and r3, so the call adds row 4 and returns it: asking for a free
    // row can make the grid longer, here from 4 rows to 5.
    EXPECT_EQ(grid->firstEmptyRow(3), 4);
    EXPECT_EQ(grid->rowCount(), 5);
    // Blanks around the text looked for are ignored, and a text not found gives -1.
    EXPECT_EQ(grid->findRow(3, QStringLiteral(" r3 ")), 3);
    EXPECT_EQ(grid->findRow(3, QStringLiteral("r9")), -1);

    grid->setRowCount(0);  // never below the title row
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->cell(1, 0), QStringLiteral("VENCIMENTO"));
    EXPECT_TRUE(exited.empty()) << "rows changed by code leave no cell";
}

TEST_F(StringGridTest, ClicksReachTheFormsHandlers) {
    std::vector<Cell> doubleClicked;
    std::vector<int> titles;
    grid->setOnDoubleClick([&](int c, int r) { doubleClicked.emplace_back(c, r); });
    grid->setOnTitleClick([&](int c) { titles.push_back(c); });
    grid->setRowSelect(true);
    doubleClick(0, 3);
    // The single click sent first isn't counted as a second event, and a read-only column still
    // reports the double click.
    EXPECT_EQ(doubleClicked, std::vector<Cell>({{0, 3}}));
    EXPECT_EQ(grid->currentRow(), 3);
    // The selection model counts without the title row, so grid row 3 is its row 2.
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {})) << "the whole row is selected";

    QHeaderView* header = grid->horizontalHeader();
    // Header clicks go to the header's own viewport; five pixels past the left edge of section 2
    // is inside that title and clear of the grid's cells.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    EXPECT_EQ(titles, std::vector<int>({2}));
}

TEST_F(StringGridTest, OwnerDrawnCellsGetTheirColours) {
    const QColor selected(0xF2, 0xF2, 0xF2);
    const QColor red(191, 0, 0);
    grid->setSelectionColors(selected, Qt::black);
    grid->setCellColors(2, 2, red);
    grid->setCell(2, 2, QStringLiteral("-5.00"));
    grid->setCurrentCell(1, 1);
    // With default drawing off, the handler alone paints the cells. It fills just the background,
    // so the middle of a cell has the exact colour and no text over it.
    grid->setDefaultDrawing(false);
    std::map<Cell, DrawCell> drawn;
    grid->setOnDrawCell([&](const DrawCell& cell) {
        // Keeps a copy for the checks below. The painter in it is good only while the cell is
        // being painted, so afterwards the other fields alone are read.
        drawn[{cell.col, cell.row}] = cell;
        cell.painter->fillRect(cell.rect, cell.background);
    });
    // Grabbing paints the viewport at once, which runs the handler and fills drawn before anything
    // is looked up.
    const QImage image = grid->viewport()->grab().toImage();
    const auto at = [&](int c, int r) -> const DrawCell& { return drawn.at(Cell(c, r)); };

    ASSERT_EQ(drawn.count(Cell(2, 2)), 1u);
    EXPECT_EQ(at(2, 2).text, QStringLiteral("-5.00"));
    EXPECT_EQ(at(2, 2).background, red);
    EXPECT_EQ(at(2, 2).alignment, Qt::AlignRight);
    EXPECT_TRUE(at(1, 1).selected);
    EXPECT_EQ(at(1, 1).background, selected);
    EXPECT_FALSE(at(1, 2).selected);
    // The grabbed image is in device pixels and centreOf() in logical ones, so positions are
    // scaled; at a ratio of 2, (50, 20) becomes (100, 40).
    const qreal ratio = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(centreOf(2, 2) * ratio), red);
    EXPECT_EQ(image.pixelColor(centreOf(1, 1) * ratio), selected);
}

TEST_F(StringGridTest, TenThousandRowsFillAndScrollWithoutAWidgetPerCell) {
    // Counted before filling, so that a widget made per cell or row would show as a difference
    // later.
    const int widgetsBefore = int(grid->findChildren<QWidget*>().size());
    int drawnCells = 0;
    grid->setOnDrawCell([&](const DrawCell&) { ++drawnCells; });

    QElapsedTimer timer;
    timer.start();
    grid->setRowCount(10001);
    for (int r = 1; r <= 10000; ++r) {
        grid->setCell(0, r, QString::number(r));
        grid->setCell(1, r, QStringLiteral("05/03/2024"));
        grid->setCell(2, r, QStringLiteral("%1.00").arg(r));
        grid->setCell(3, r, QStringLiteral("linha %1").arg(r));
    }
    grid->scrollToBottom();
    QApplication::processEvents();
    grid->viewport()->grab();
    // The limit covers writing 40,000 cells, scrolling to the end and one painting. Measuring or
    // laying out the whole grid again on each write would soon use it up.
    EXPECT_LT(timer.elapsed(), 5000);

    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    // rowAt() answers with a model row, so the title row is added back: 9999 + 1 is 10000. The
    // point lies two pixels up from the viewport's height to stay inside it.
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 2) + grid->fixedRows(), 10000) << "the last row shows";
    EXPECT_EQ(grid->cell(2, 10000), QStringLiteral("10000.00"));
    EXPECT_EQ(int(grid->findChildren<QWidget*>().size()), widgetsBefore);
    EXPECT_GT(drawnCells, 0);
    EXPECT_LT(drawnCells, 400) << "only the cells on screen are drawn";

    // The keys reach the end too, and an edit there opens just one editor.
    grid->setCurrentCell(2, 1);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(current(), Cell(3, 10000));
    type(QStringLiteral("1"));
    // The one widget more is the open editor.
    EXPECT_EQ(int(grid->findChildren<QWidget*>().size()), widgetsBefore + 1);
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->cell(3, 10000), QStringLiteral("linha 10000"));
}

// A title written later widens its own column to fit it, never below the
// width the form set, and leaves the other columns and a hidden one as
// they were.
TEST_F(StringGridTest, ATitleWrittenLaterFitsItsOwnColumn) {
    // The title whole, and the column no wider than the form's width or
    // what the header asks for its title.
    const auto fits = [this](int col, int width) {
        const QHeaderView* header = grid->horizontalHeader();
        // The least a whole title needs is its text plus a margin on either side. The upper bound
        // is the larger of the form's width and the header's own hint, so a column that grew
        // further than its title asks also fails.
        const int title = header->fontMetrics().horizontalAdvance(grid->cell(col, 0)) +
                          2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int shown = grid->columnWidth(col);
        return shown >= title && shown >= width && shown <= std::max(width, header->sectionSizeHint(col));
    };
    // Hidden before its title is written, to show that fitting a title doesn't bring a hidden
    // column back.
    grid->setColWidth(3, -1);
    const QString longTitle = QStringLiteral("VENCIMENTO ORIGINAL DO TÍTULO");
    grid->setCell(1, 0, longTitle);
    grid->setCell(3, 0, longTitle);
    // Without this the checks below would prove nothing, as a title that fits in 90 never makes
    // the column grow.
    ASSERT_GT(grid->horizontalHeader()->sectionSizeHint(1), 90) << "the title is wider than the column was";
    EXPECT_TRUE(fits(1, 90));
    EXPECT_TRUE(fits(0, 60));
    EXPECT_TRUE(fits(2, 90));
    EXPECT_TRUE(grid->isColumnHidden(3));
    // The column shrinks again with its title but stops at 90, so the form's width is remembered
    // apart from the width shown.
    grid->setCell(1, 0, QStringLiteral("V"));
    EXPECT_EQ(grid->columnWidth(1), 90) << "a short title leaves the form's width";
    // Shown again with a width too small for the title written while it was hidden, the column
    // must open wide enough for that title.
    grid->setColWidth(3, 50);
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_TRUE(fits(3, 50));
}

}  // namespace
