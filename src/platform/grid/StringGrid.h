#pragma once

#include "platform/grid/CellEditors.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridModel.h"
#include "platform/ui/ExitRule.h"

#include <QColor>
#include <QFont>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTableView>
#include <functional>
#include <vector>

class QPainter;

namespace vkd::grid {

class GridDelegate;

// One column as a form sets it up.
struct GridColumn {
    QString title;  // the title row's cell; ignored without a title row
    int width = 64;  // pixels; -1 hides the column (it keeps its cells)
    Qt::Alignment alignment = Qt::AlignLeft;
    CellEditor editor = CellEditor::None;  // None: read-only
    int maxLength = 0;  // text editor only; 0: any length
    ColumnKind kind = ColumnKind::Text;

    // A column of amounts, right-aligned.
    static GridColumn amount(const QString& title, int width, CellEditor editor = CellEditor::None);
    // A caption beside an amount in each cell, drawn by the form.
    static GridColumn labelledAmount(const QString& title, int width);
    // A column of dates.
    static GridColumn date(const QString& title, int width, Qt::Alignment alignment = Qt::AlignLeft,
                           CellEditor editor = CellEditor::None);
};

// What a form's drawing handler gets for one cell. `background` and
// `textColor` are what the grid would use (the selection's colours on a
// selected cell, else the cell's own or the grid's).
struct DrawCell {
    QPainter* painter = nullptr;
    QRect rect;
    int col = 0;
    int row = 0;
    QString text;
    bool selected = false;
    QColor background;
    QColor textColor;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

using CellHandler = std::function<void(int col, int row)>;
using TitleHandler = std::function<void(int col)>;
using DrawHandler = std::function<void(const DrawCell& cell)>;

// The string grid of the forms: cells addressed by column and row as text,
// on a QTableView over a string model (no widget per cell; one editor at a
// time, on the cell being edited).
//
// Rows are counted as the forms count them: with a title row (fixedRows 1,
// the default) row 0 holds the titles and is the grid's header, and the data
// rows are 1 .. rowCount() - 1; rowCount() counts the title row. Fixed
// columns (fixedCols) are drawn in the title colour and take no edits.
//
// Keys: Enter commits the cell and moves to the next editable cell (left to
// right, then the next row), opening its editor; after the last editable
// cell, or in a grid without editable columns, Enter moves to the next
// control like anywhere else. Tab leaves the grid. Escape drops the typing.
// Typing on an editable cell starts editing it; a double click too.
//
// For the exit rule the grid and its editor are one control. Leaving the
// grid for another control of the window writes the open editor's text (or
// refuses, keeping the focus in the editor, when the text cannot stand) and
// runs the cell-exit handler of the current cell. An Alt shortcut pressed
// while editing writes the editor's text first, so the button's handler reads
// it from the cell.
//
// Handlers run inside ui::guard(). The cell-changed handler runs after the
// user's edit changed a cell's text (never for setCell); the cell-exit handler
// when the current cell is left, for another cell or another control, after
// the edit was written.
class StringGrid : public QTableView, public ui::FieldControl {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    // Shape.
    int colCount() const { return model_->colCount(); }
    void setColCount(int count);
    int rowCount() const { return model_->gridRowCount(); }
    // Not below the number of fixed rows. New rows are empty.
    void setRowCount(int count);
    int fixedRows() const { return model_->fixedRows(); }
    // 0 or 1: with 1, row 0 is the title row.
    void setFixedRows(int count);
    int fixedCols() const { return model_->fixedCols(); }
    void setFixedCols(int count);
    // colCount becomes the number of columns; each gets its title, width,
    // alignment and editor.
    void setColumns(const std::vector<GridColumn>& columns);

    // The width the form asked for; the grid fits its columns to its
    // visible width (ColumnFit).
    int colWidth(int col) const { return fit_->width(col); }
    void setColWidth(int col, int width);
    // Keep it while setting many columns' widths: laid out once at its end.
    ColumnFit::Hold holdColumns() { return ColumnFit::Hold(fit_); }
    ColumnKind colKind(int col) const { return fit_->kind(col); }
    void setColKind(int col, ColumnKind kind) { fit_->setColumn(col, fit_->width(col), kind); }
    Qt::Alignment colAlignment(int col) const { return model_->alignment(col); }
    void setColAlignment(int col, Qt::Alignment alignment) { model_->setAlignment(col, alignment); }
    CellEditor colEditor(int col) const { return model_->editor(col); }
    void setColEditor(int col, CellEditor editor, int maxLength = 0);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    // The type of one column's title (the settlement list's bold titles).
    void setTitleFont(int col, const QFont& font) { model_->setTitleFont(col, font); }
    // The height of the title row in pixels; 0 (the default) fits its type.
    void setTitleRowHeight(int height);
    // Whole-row selection.
    bool rowSelect() const { return selectionBehavior() == SelectRows; }
    void setRowSelect(bool on);
    void setSelectionColors(const QColor& background, const QColor& text);

    // Cells. Reading outside the grid gives the empty text; writing outside
    // it throws std::out_of_range.
    QString cell(int col, int row) const { return model_->text(col, row); }
    void setCell(int col, int row, const QString& text) { model_->setText(col, row, text); }
    CellColors cellColors(int col, int row) const { return model_->colors(col, row); }
    void setCellColors(int col, int row, const QColor& background, const QColor& text = {});

    // Rows. Rows below the one inserted or removed move with their cells.
    // Code that reshapes or empties the grid drops an edit left open (the
    // user's own actions write it first: see above).
    void insertRow(int row);
    // Adds an empty row at the end; returns its number.
    int appendRow();
    void removeRow(int row);
    // Empties every cell below the title row; the row count stays.
    void clearCells();
    // The first data row whose cell in `col`, trimmed, equals `text` trimmed;
    // -1 when none.
    int findRow(int col, const QString& text) const;
    // The first data row whose cell in `col` is empty (trimmed); a row is
    // appended when there is none.
    int firstEmptyRow(int col);

    // The current cell (-1 when there is none).
    int currentCol() const;
    int currentRow() const;
    // Moves to the cell as the user would: the open edit is written first,
    // and the cell-exit handler of the cell left runs.
    void setCurrentCell(int col, int row);

    bool isEditing() const { return editor_ != nullptr; }
    // Writes the open editor's text into its cell and closes it. When the
    // text cannot stand, tells the user, keeps the editor open with the focus
    // and returns false.
    bool commitEdit();

    // Handlers.
    void setOnCellChanged(CellHandler handler) { onCellChanged_ = std::move(handler); }
    void setOnCellExit(CellHandler handler) { onCellExit_ = std::move(handler); }
    void setOnDoubleClick(CellHandler handler) { onDoubleClick_ = std::move(handler); }
    void setOnTitleClick(TitleHandler handler) { onTitleClick_ = std::move(handler); }
    // Owner drawing of the cells below the title row. With default drawing
    // (the default) the grid draws each cell first and the handler draws over
    // it; without, the handler draws the whole cell.
    void setOnDrawCell(DrawHandler handler);
    bool defaultDrawing() const { return defaultDrawing_; }
    void setDefaultDrawing(bool on);

    // ui::FieldControl: the exit rule enters and leaves the grid.
    void enterField() override {}
    bool leaveField() override;
    void setFieldAside() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;

    bool isWalkable(int col, int row) const;
    bool hasEditableColumn() const;
    QModelIndex nextEditable(const QModelIndex& from) const;
    void enterPressed();
    void tabPressed(bool forward);
    void cancelEdit();
    void editorOpened(QWidget* editor, const QModelIndex& index);
    void runPendingChanges();
    void runCellExit(int col, int row);
    void titleClicked(int col);

    GridModel* model_;
    GridDelegate* delegate_;
    ColumnFit* fit_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editing_;
    std::vector<std::pair<int, int>> pendingChanges_;
    int structural_ = 0;  // inside a change of rows: no cell exits
    bool defaultDrawing_ = true;
    CellHandler onCellChanged_;
    CellHandler onCellExit_;
    CellHandler onDoubleClick_;
    TitleHandler onTitleClick_;
    DrawHandler onDrawCell_;
};

}  // namespace vkd::grid
