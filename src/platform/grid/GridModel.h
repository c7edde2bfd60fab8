#pragma once

#include "platform/grid/CellEditors.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vkd::grid {

// The colours a cell is drawn with; an invalid colour leaves the grid's own.
struct CellColors {
    QColor background;
    QColor text;
};

// The texts of a string grid, addressed as the grid addresses them: column,
// then row, counting the fixed title row (row 0 when there is one) and the
// fixed columns. The view sees the rows below the title row; the title row
// is its header. Cells of rows that move keep their colours with them.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    int colCount() const { return colCount_; }
    int gridRowCount() const { return int(rows_.size()); }
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }

    void setColCount(int count);
    void setGridRowCount(int count);
    void setFixedRows(int count);
    void setFixedCols(int count);

    QString text(int col, int row) const;
    void setText(int col, int row, const QString& text);
    CellColors colors(int col, int row) const;
    void setColors(int col, int row, const CellColors& colors);

    void insertGridRow(int row);
    void removeGridRow(int row);
    // Every cell below the fixed row emptied; the row count stays.
    void clearCells();

    CellEditor editor(int col) const;
    void setEditor(int col, CellEditor editor);
    int maxLength(int col) const;
    void setMaxLength(int col, int length);
    Qt::Alignment alignment(int col) const;
    void setAlignment(int col, Qt::Alignment alignment);
    // The type of a column's title; none set: the grid's.
    std::optional<QFont> titleFont(int col) const;
    void setTitleFont(int col, const QFont& font);
    // Fixed columns are filled with this colour (the title row's).
    void setFixedColor(const QColor& color) { fixedColor_ = color; }

    bool isEditable(int col, int row) const;

    // Grid coordinates of a view index and back.
    int gridRow(const QModelIndex& index) const { return index.row() + fixedRows_; }
    QModelIndex indexOf(int col, int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The user's edit changed the text of a cell (not a setText).
    void cellEdited(int col, int row);

private:
    struct Row {
        std::vector<QString> cells;
        std::unique_ptr<std::vector<CellColors>> colors;  // only once a cell has colours
    };
    struct Column {
        CellEditor editor = CellEditor::None;
        int maxLength = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        std::optional<QFont> titleFont;
    };

    void checkCol(int col) const;
    void checkCell(int col, int row) const;
    Row newRow() const;
    void notifyCell(int col, int row);

    std::vector<Row> rows_;
    std::vector<Column> columns_;
    int colCount_ = 0;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    QColor fixedColor_;
};

}  // namespace vkd::grid
