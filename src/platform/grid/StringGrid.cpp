/*
 * Turns a QTableView over GridModel into an editing grid that follows the forms' rules for keys,
 * focus and handlers. An edit travels from commitEdit() through the delegate to
 * GridModel::setData(), whose cellEdited signal only queues the cell; closeEditor() then runs the
 * cell-changed handler once the editor is released. Keys, clicks on other cells, title clicks and
 * leaving the grid first pass through commitEdit() and stop if it refuses. Methods that reshape
 * the rows drop the open edit and raise structural_, so that currentChanged() runs no cell-exit
 * handler for moves the user did not make.
 */
#include "platform/grid/StringGrid.h"

#include "platform/grid/GridDelegate.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <stdexcept>

namespace vkd::grid {

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// Row changes made by code move no current cell the user left.
class Structural {
public:
    // A counter and not a flag, so that the end of a nested row change does not switch cell exits
    // back on while the outer one still runs. Copying is forbidden because a copy would lower the
    // depth without having raised it.
    explicit Structural(int& depth) : depth_(depth) { ++depth_; }
    ~Structural() { --depth_; }
    Structural(const Structural&) = delete;
    Structural& operator=(const Structural&) = delete;

private:
    int& depth_;
};

}  // namespace

GridColumn GridColumn::amount(const QString& title, int width, CellEditor editor) {
    // The braces fill the first four members in the order they are declared in GridColumn; the
    // rest keep their defaults, so kind has to be set afterwards. Reordering the members would
    // break these initialisers.
    GridColumn c{title, width, Qt::AlignRight, editor};
    c.kind = ColumnKind::Amount;
    return c;
}

GridColumn GridColumn::labelledAmount(const QString& title, int width) {
    GridColumn c{title, width};
    c.kind = ColumnKind::LabelledAmount;
    return c;
}

GridColumn GridColumn::date(const QString& title, int width, Qt::Alignment alignment, CellEditor editor) {
    GridColumn c{title, width, alignment, editor};
    c.kind = ColumnKind::Date;
    return c;
}

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), delegate_(new GridDelegate(this)), fit_(nullptr) {
    setModel(model_);
    fit_ = new ColumnFit(this);
    setItemDelegate(delegate_);
    ui::setCompoundControl(this);
    model_->setFixedColor(palette().color(QPalette::Button));

    // Moving to a cell does not open its editor by itself; enterPressed() opens it explicitly.
    setEditTriggers(DoubleClicked | AnyKeyPressed);
    // With the view's own Tab navigation off, Tab leaves the grid instead of walking its cells.
    setTabKeyNavigation(false);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Lifts the style's lower limit on section size, so that setDefaultRowHeight() can go down to
    // 1 pixel.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kDefaultRowHeight);
    QHeaderView* titles = horizontalHeader();
    titles->setDefaultSectionSize(kDefaultColWidth);
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    titles->setStretchLastSection(false);

    connect(titles, &QHeaderView::sectionClicked, this, &StringGrid::titleClicked);
    // The signal arrives while the editor is still being committed, so the cell is only noted
    // here; runPendingChanges() calls the handler after closing.
    connect(model_, &GridModel::cellEdited, this, [this](int col, int row) { pendingChanges_.emplace_back(col, row); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!onDoubleClick_ || !index.isValid()) return;
        // The handler is copied before the call, so it may replace or clear itself while it runs.
        const CellHandler handler = onDoubleClick_;
        const int col = index.column();
        const int row = model_->gridRow(index);
        ui::guard([&] { handler(col, row); });
    });
}

StringGrid::~StringGrid() {
    // Nothing of the form runs while the grid goes away.
    ++structural_;
    onCellChanged_ = {};
    onCellExit_ = {};
    onDrawCell_ = {};
}

// Existing columns keep their width and kind; only those from the old count upward are given the
// defaults. Growing from 3 to 5 sets up columns 3 and 4, and when shrinking the loop does not run.
void StringGrid::setColCount(int count) {
    cancelEdit();
    const int old = colCount();
    const ColumnFit::Hold hold(fit_);
    model_->setColCount(count);
    fit_->setColumnCount(colCount());
    for (int c = old; c < colCount(); ++c) fit_->setColumn(c, kDefaultColWidth, ColumnKind::Text);
}

void StringGrid::setRowCount(int count) {
    cancelEdit();
    Structural s(structural_);
    model_->setGridRowCount(count);
}

// The header shows the title row, so it is hidden when there is none.
void StringGrid::setFixedRows(int count) {
    cancelEdit();
    Structural s(structural_);
    model_->setFixedRows(count);
    horizontalHeader()->setVisible(model_->fixedRows() > 0);
    fit_->measureAgain();
}

void StringGrid::setFixedCols(int count) { model_->setFixedCols(count); }

void StringGrid::setColumns(const std::vector<GridColumn>& columns) {
    const ColumnFit::Hold hold(fit_);
    // The columns must exist before the loop, because setCell() and the column setters throw for a
    // column outside the grid.
    setColCount(int(columns.size()));
    for (int c = 0; c < int(columns.size()); ++c) {
        const GridColumn& column = columns[size_t(c)];
        if (fixedRows() > 0) setCell(c, 0, column.title);
        fit_->setColumn(c, column.width, column.kind);
        setColAlignment(c, column.alignment);
        setColEditor(c, column.editor, column.maxLength);
    }
}

// A column outside the grid is ignored here, whereas setColEditor() throws through the model.
void StringGrid::setColWidth(int col, int width) {
    if (col < 0 || col >= colCount()) return;
    fit_->setWidth(col, width);
}

void StringGrid::setColEditor(int col, CellEditor editor, int maxLength) {
    model_->setEditor(col, editor);
    model_->setMaxLength(col, maxLength);
}

int StringGrid::defaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void StringGrid::setDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(std::max(height, 1)); }

// setFixedHeight() pins both the minimum and the maximum, so going back to the automatic height
// has to release both.
void StringGrid::setTitleRowHeight(int height) {
    QHeaderView* titles = horizontalHeader();
    if (height > 0) {
        titles->setFixedHeight(height);
        return;
    }
    titles->setMinimumHeight(0);
    titles->setMaximumHeight(QWIDGETSIZE_MAX);
}

void StringGrid::setRowSelect(bool on) { setSelectionBehavior(on ? SelectRows : SelectItems); }

// An invalid colour leaves that part of the palette as it is, so either colour can be changed
// alone.
void StringGrid::setSelectionColors(const QColor& background, const QColor& text) {
    QPalette p = palette();
    if (background.isValid()) p.setColor(QPalette::Highlight, background);
    if (text.isValid()) p.setColor(QPalette::HighlightedText, text);
    setPalette(p);
}

void StringGrid::setCellColors(int col, int row, const QColor& background, const QColor& text) {
    model_->setColors(col, row, CellColors{background, text});
}

void StringGrid::insertRow(int row) {
    cancelEdit();
    Structural s(structural_);
    model_->insertGridRow(row);
}

int StringGrid::appendRow() {
    insertRow(rowCount());
    return rowCount() - 1;
}

void StringGrid::removeRow(int row) {
    cancelEdit();
    Structural s(structural_);
    model_->removeGridRow(row);
}

void StringGrid::clearCells() {
    cancelEdit();
    model_->clearCells();
}

// The search starts below the title row, so a title with the same text is not found. The
// comparison is case-sensitive.
int StringGrid::findRow(int col, const QString& text) const {
    const QString wanted = text.trimmed();
    for (int r = fixedRows(); r < rowCount(); ++r) {
        if (cell(col, r).trimmed() == wanted) return r;
    }
    return -1;
}

int StringGrid::firstEmptyRow(int col) {
    const int found = findRow(col, QString());
    return found >= 0 ? found : appendRow();
}

int StringGrid::currentCol() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

int StringGrid::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->gridRow(i) : -1;
}

// An address in the title row or outside the grid throws before the open edit is touched. If the
// edit is refused, the current cell stays where it is, without an exception.
void StringGrid::setCurrentCell(int col, int row) {
    const QModelIndex target = model_->indexOf(col, row);
    if (!target.isValid())
        throw std::out_of_range(QStringLiteral("Célula [%1, %2] não pode ser a célula atual").arg(col).arg(row).toStdString());
    if (!commitEdit()) return;
    setCurrentIndex(target);
}

// Returns true when nothing is being edited, so callers can use it as a plain gate. An editor
// whose cellText() is empty of a value is refused before anything is written. Otherwise
// commitData() comes first, since closing alone would lose the text, and closeEditor() then runs
// the handlers queued by the write.
bool StringGrid::commitEdit() {
    QWidget* editor = editor_;
    if (!editor) return true;
    if (const CellEditorWidget* cell = cellEditorOf(editor); cell && !cell->cellText()) {
        ui::showMessage(cell->refusal());
        ui::returnFocus(editor);
        return false;
    }
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Closes without commitData(), so the typed text never reaches the model.
void StringGrid::cancelEdit() {
    if (QWidget* editor = editor_) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void StringGrid::editorOpened(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editing_ = index;
}

// Every way of closing passes here. The members are cleared before the base call, so isEditing()
// is already false for whatever that call triggers, and the queued handlers come last, when they
// may freely open another editor.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == editor_) {
        editor_ = nullptr;
        editing_ = QPersistentModelIndex();
    }
    QTableView::closeEditor(editor, hint);
    runPendingChanges();
}

void StringGrid::runPendingChanges() {
    if (pendingChanges_.empty()) return;
    // The queue is emptied before the first handler runs, so a handler that commits another edit
    // starts a new queue and does not repeat or disturb this one. Without a handler the queued
    // cells are dropped.
    const std::vector<std::pair<int, int>> changes = std::move(pendingChanges_);
    pendingChanges_.clear();
    if (!onCellChanged_) return;
    const CellHandler handler = onCellChanged_;
    for (const auto& [col, row] : changes) ui::guard([&] { handler(col, row); });
}

void StringGrid::runCellExit(int col, int row) {
    if (!onCellExit_) return;
    const CellHandler handler = onCellExit_;
    ui::guard([&] { handler(col, row); });
}

void StringGrid::titleClicked(int col) {
    // The handler is tested first, so a title click that leads nowhere leaves the open edit alone.
    if (!onTitleClick_ || !commitEdit()) return;
    const TitleHandler handler = onTitleClick_;
    ui::guard([&] { handler(col); });
}

void StringGrid::setOnDrawCell(DrawHandler handler) {
    onDrawCell_ = std::move(handler);
    viewport()->update();
}

void StringGrid::setDefaultDrawing(bool on) {
    defaultDrawing_ = on;
    viewport()->update();
}

// A hidden column may still have an editor, so being editable is not enough for Enter to stop
// there.
bool StringGrid::isWalkable(int col, int row) const { return !isColumnHidden(col) && model_->isEditable(col, row); }

bool StringGrid::hasEditableColumn() const {
    for (int c = fixedCols(); c < colCount(); ++c) {
        if (!isColumnHidden(c) && colEditor(c) != CellEditor::None) return true;
    }
    return false;
}

// Searches to the right of the given cell, then the following rows from column 0. From column 2 of
// a three-column grid, col starts at 3, the inner loop ends at once and the search goes on in the
// next row. An invalid index starts at the first data row. There is no wrap to the top; the
// invalid result means the end was reached.
QModelIndex StringGrid::nextEditable(const QModelIndex& from) const {
    int col = from.isValid() ? from.column() + 1 : 0;
    for (int row = from.isValid() ? model_->gridRow(from) : fixedRows(); row < rowCount(); ++row, col = 0) {
        for (; col < colCount(); ++col) {
            if (isWalkable(col, row)) return model_->indexOf(col, row);
        }
    }
    return {};
}

// The next cell is looked up only after the commit, because a cell-changed handler may have added
// rows or moved the current cell.
void StringGrid::enterPressed() {
    if (!commitEdit()) return;
    const QModelIndex next = nextEditable(currentIndex());
    if (!next.isValid()) {
        focusNextPrevChild(true);
        return;
    }
    setCurrentIndex(next);
    // The cell-exit handler may have moved the grid on.
    if (currentIndex() == next && hasFocus()) edit(next);
}

void StringGrid::tabPressed(bool forward) {
    if (commitEdit()) focusNextPrevChild(forward);
}

// Leaving the grid does not change its current cell, so currentChanged() would not fire; the
// cell-exit handler is run here instead, after the edit is written.
bool StringGrid::leaveField() {
    if (!commitEdit()) return false;
    const QModelIndex current = currentIndex();
    if (current.isValid()) runCellExit(current.column(), model_->gridRow(current));
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier; masking it out makes both Enter keys act alike.
    // Enter with Shift, Ctrl or Alt goes to the base class.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        if (hasEditableColumn()) {
            enterPressed();
            event->accept();
        } else {
            event->ignore();  // the form moves to the next control
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    // A click inside the cell being edited commits nothing. On any other spot the edit is written
    // first, and if it is refused the click is swallowed, so the current cell does not move away
    // from the open editor.
    if (editor_ && indexAt(event->position().toPoint()) != QModelIndex(editing_) && !commitEdit()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

// Typing on a read-only cell moves nowhere.
void StringGrid::keyboardSearch(const QString&) {}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // No exit runs during a row change made by code, nor when there was no cell before. The
    // handler gets the cell that was left, while currentIndex() already names the new one.
    if (structural_ == 0 && previous.isValid() && previous != current)
        runCellExit(previous.column(), model_->gridRow(previous));
}

}  // namespace vkd::grid
