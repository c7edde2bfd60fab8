/*
 * Stores the grid's texts in rows_, with the title row in the same vector as the data, and
 * translates between two row numberings: grid rows, which count the title row, and view rows,
 * which start below it. Setters take grid coordinates and tell the view through notifyCell() or
 * the begin/end calls of QAbstractTableModel. The view reads back through data() and headerData()
 * and writes the user's edits through setData(), which alone emits cellEdited. Two rules hold
 * throughout: each row's cells, its colours if it has them, and columns_ are colCount_ long, and
 * rows_ never has fewer than fixedRows_ entries.
 */
#include "platform/grid/GridModel.h"

#include <QBrush>
#include <algorithm>
#include <stdexcept>

namespace vkd::grid {

// One row exists from the start to match fixedRows_ = 1, so view row counts, computed as
// gridRowCount() - fixedRows_, begin at 0 and not at -1.
GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) { rows_.resize(size_t(fixedRows_)); }

// The cells are sized to the current column count because text() and setText() index them after
// checking only against colCount_. Colours stay unallocated until setColors() needs them.
GridModel::Row GridModel::newRow() const {
    Row row;
    row.cells.resize(size_t(colCount_));
    return row;
}

void GridModel::checkCol(int col) const {
    if (col < 0 || col >= colCount_)
        throw std::out_of_range(
            QStringLiteral("Coluna %1 fora da grade de %2 colunas").arg(col).arg(colCount_).toStdString());
}

void GridModel::checkCell(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= gridRowCount())
        throw std::out_of_range(QStringLiteral("Célula [%1, %2] fora da grade de %3 colunas e %4 linhas")
                                    .arg(col)
                                    .arg(row)
                                    .arg(colCount_)
                                    .arg(gridRowCount())
                                    .toStdString());
}

// A negative count becomes 0. The view is told the range before anything changes: going from 3 to
// 5 columns announces 3..4 as inserted, going from 5 to 3 announces 3..4 as removed. Columns that
// stay keep their texts, colours and settings; new ones start with the defaults of Column.
void GridModel::setColCount(int count) {
    count = std::max(count, 0);
    if (count == colCount_) return;
    const bool growing = count > colCount_;
    if (growing) {
        beginInsertColumns({}, colCount_, count - 1);
    } else {
        beginRemoveColumns({}, count, colCount_ - 1);
    }
    colCount_ = count;
    columns_.resize(size_t(count));
    for (Row& row : rows_) {
        row.cells.resize(size_t(count));
        // Colour vectors must follow the width of the cells, since colors() indexes them with the
        // same column number.
        if (row.colors) row.colors->resize(size_t(count));
    }
    fixedCols_ = std::min(fixedCols_, count);
    if (growing) {
        endInsertColumns();
    } else {
        endRemoveColumns();
    }
}

// Never goes below the fixed rows, so the title row survives a count of 0. The announced ranges
// are view rows: with one title row, growing from 3 to 5 grid rows inserts view rows 2..3, and
// shrinking from 5 to 3 removes view rows 2..3.
void GridModel::setGridRowCount(int count) {
    count = std::max(count, fixedRows_);
    const int old = gridRowCount();
    if (count == old) return;
    if (count > old) {
        beginInsertRows({}, old - fixedRows_, count - fixedRows_ - 1);
        rows_.reserve(size_t(count));
        while (gridRowCount() < count) rows_.push_back(newRow());
        endInsertRows();
    } else {
        beginRemoveRows({}, count - fixedRows_, old - fixedRows_ - 1);
        rows_.resize(size_t(count));
        endRemoveRows();
    }
}

// Turning the title row on or off shifts every view row by one, which is why the whole model is
// reset. No text is moved: an existing row 0 changes role between title and data. Only an empty
// grid gains a row, so that headerData() has a row 0 to read.
void GridModel::setFixedRows(int count) {
    count = std::clamp(count, 0, 1);
    if (count == fixedRows_) return;
    beginResetModel();
    fixedRows_ = count;
    if (gridRowCount() < count) rows_.push_back(newRow());
    endResetModel();
}

void GridModel::setFixedCols(int count) {
    count = std::clamp(count, 0, colCount_);
    if (count == fixedCols_) return;
    fixedCols_ = count;
    // Fixed columns differ in fill and in editability, so all cells are announced as changed.
    // Without rows or columns there is no valid corner index to announce.
    if (rowCount() > 0 && colCount_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, colCount_ - 1));
}

QString GridModel::text(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= gridRowCount()) return {};
    return rows_[size_t(row)].cells[size_t(col)];
}

// The title row has no model index, so a change there is reported as a header change and one below
// it as a data change at the shifted view row.
void GridModel::notifyCell(int col, int row) {
    if (row < fixedRows_) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex i = index(row - fixedRows_, col);
    emit dataChanged(i, i);
}

// Unlike text(), which answers a bad address with an empty string, this throws. An unchanged text
// sends no signal, and cellEdited is not emitted here, so code writing a cell does not look like a
// user's edit.
void GridModel::setText(int col, int row, const QString& text) {
    checkCell(col, row);
    QString& cell = rows_[size_t(row)].cells[size_t(col)];
    if (cell == text) return;
    cell = text;
    notifyCell(col, row);
}

CellColors GridModel::colors(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= gridRowCount()) return {};
    const Row& r = rows_[size_t(row)];
    return r.colors ? (*r.colors)[size_t(col)] : CellColors{};
}

void GridModel::setColors(int col, int row, const CellColors& colors) {
    checkCell(col, row);
    Row& r = rows_[size_t(row)];
    // The first colour set in a row allocates entries for all its columns; the others hold invalid
    // colours, which data() and headerData() treat as not set.
    if (!r.colors) r.colors = std::make_unique<std::vector<CellColors>>(size_t(colCount_));
    (*r.colors)[size_t(col)] = colors;
    notifyCell(col, row);
}

// The position is clamped: anything above the first data row inserts there, and anything past the
// end appends. The title row therefore stays at row 0.
void GridModel::insertGridRow(int row) {
    row = std::clamp(row, fixedRows_, gridRowCount());
    beginInsertRows({}, row - fixedRows_, row - fixedRows_);
    rows_.insert(rows_.begin() + row, newRow());
    endInsertRows();
}

// The title row and rows outside the grid are ignored without an error, which keeps rows_ from
// falling below fixedRows_.
void GridModel::removeGridRow(int row) {
    if (row < fixedRows_ || row >= gridRowCount()) return;
    beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// Only texts are emptied; colours stay. One signal covers the whole data area instead of one per
// cell.
void GridModel::clearCells() {
    for (size_t r = size_t(fixedRows_); r < rows_.size(); ++r) {
        for (QString& cell : rows_[r].cells) cell.clear();
    }
    if (rowCount() > 0 && colCount_ > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, colCount_ - 1));
}

CellEditor GridModel::editor(int col) const {
    return col >= 0 && col < colCount_ ? columns_[size_t(col)].editor : CellEditor::None;
}

void GridModel::setEditor(int col, CellEditor editor) {
    checkCol(col);
    columns_[size_t(col)].editor = editor;
}

int GridModel::maxLength(int col) const { return col >= 0 && col < colCount_ ? columns_[size_t(col)].maxLength : 0; }

void GridModel::setMaxLength(int col, int length) {
    checkCol(col);
    columns_[size_t(col)].maxLength = std::max(length, 0);
}

Qt::Alignment GridModel::alignment(int col) const {
    return col >= 0 && col < colCount_ ? columns_[size_t(col)].alignment : Qt::AlignLeft;
}

void GridModel::setAlignment(int col, Qt::Alignment alignment) {
    checkCol(col);
    // Only the horizontal part is kept, because data() adds the vertical centring itself:
    // AlignRight | AlignTop is stored as AlignRight and drawn as AlignRight | AlignVCenter.
    columns_[size_t(col)].alignment = alignment & Qt::AlignHorizontal_Mask;
    if (rowCount() > 0) emit dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

std::optional<QFont> GridModel::titleFont(int col) const {
    return col >= 0 && col < colCount_ ? columns_[size_t(col)].titleFont : std::nullopt;
}

void GridModel::setTitleFont(int col, const QFont& font) {
    checkCol(col);
    columns_[size_t(col)].titleFont = font;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

bool GridModel::isEditable(int col, int row) const {
    return col >= fixedCols_ && col < colCount_ && row >= fixedRows_ && row < gridRowCount() &&
           editor(col) != CellEditor::None;
}

// The title row yields an invalid index, since it lives in the header. Other addresses outside the
// grid also come back invalid, because index() checks its bounds.
QModelIndex GridModel::indexOf(int col, int row) const {
    if (row < fixedRows_) return {};
    return index(row - fixedRows_, col);
}

// Only the root has rows; a valid parent gives 0, as a table model requires.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : gridRowCount() - fixedRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount_; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = gridRow(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(col, row);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(col) | Qt::AlignVCenter);
    // A cell's own background wins over the fixed column colour; with neither, the empty value
    // leaves the fill to the view.
    case Qt::BackgroundRole: {
        const QColor c = colors(col, row).background;
        if (c.isValid()) return QBrush(c);
        if (col < fixedCols_ && fixedColor_.isValid()) return QBrush(fixedColor_);
        return {};
    }
    case Qt::ForegroundRole: {
        const QColor c = colors(col, row).text;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

// The path of the user's edits. It refuses fixed and read-only cells itself, so a write is turned
// down even if the caller did not look at flags().
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const int col = index.column();
    const int row = gridRow(index);
    if (!isEditable(col, row)) return false;
    const QString text = value.toString();
    QString& cell = rows_[size_t(row)].cells[size_t(col)];
    // Unchanged text counts as accepted, but emits nothing, so closing an editor without a real
    // change queues no cell-changed handler.
    if (cell == text) return true;
    cell = text;
    emit dataChanged(index, index);
    emit cellEdited(col, row);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row numbers are grid rows: with a title row, view section 0 is numbered 1.
        return role == Qt::DisplayRole ? QVariant(section + fixedRows_) : QVariant();
    }
    if (fixedRows_ == 0) return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(section, 0);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: {
        const std::optional<QFont> f = titleFont(section);
        return f ? QVariant(*f) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor c = colors(section, 0).background;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = colors(section, 0).text;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

// Fixed columns are enabled but neither selectable nor editable. For the others, editability
// follows the column's editor, in line with isEditable().
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.column() < fixedCols_) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editor(index.column()) != CellEditor::None) f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace vkd::grid
